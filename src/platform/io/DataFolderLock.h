#pragma once

#include <filesystem>
#include <string>

namespace vel {

// One game per data folder: two processes saving into one folder would overwrite each other's store,
// screenshots and settings. A lock is taken when a run starts and held for the life of this object;
// the system drops it when the process ends in any way, so a crash never leaves a lock that refuses
// the next start. The desktop form (DataFolderLock_Desktop.cpp) holds an advisory lock on a file of
// the folder; a platform without one supplies its own form of these calls.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "velmora.lock";

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock. False, with the message for the player, when another process holds
    // it; nothing in the folder is written then. Where the folder cannot hold a lock at all (it cannot
    // be written, or its file system has no locks) the run goes on unlocked, and the reason is logged.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool Held() const { return handle_ >= 0; }

  private:
    int handle_ = -1;
};

}  // namespace vel
