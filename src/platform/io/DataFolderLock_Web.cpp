// One game per data folder in a browser: the site's data lives in the browser's storage, which every
// tab of the site shares. The page asks for the site's lock (navigator.locks) before the game starts
// (velmora-pre.js) and holds it while it is open; a second tab is refused here.

#include "platform/io/DataFolderLock.h"

#include "platform/core/Log.h"

// The page's answer: 1 the lock is held, 0 another tab holds it, -1 the browser has no locks.
extern "C" int velmora_storage_lock();

namespace vel {

bool DataFolderLock::Acquire(const std::filesystem::path&, std::string& error) {
    switch (velmora_storage_lock()) {
        case 1:
            handle_ = 1;
            return true;
        case 0:
            error =
                "Velmora is already open in another tab or window of this browser; close this one and "
                "play there (two would overwrite each other's saved game)";
            return false;
        default:
            Log::Info(
                "storage: this browser cannot lock the saved game; playing in two tabs at once "
                "would overwrite it");
            return true;
    }
}

void DataFolderLock::Release() {
    handle_ = -1;  // the page holds the lock until it closes
}

}  // namespace vel
