/*
 * Hands the native share sheet the picture's path in the data folder, a fixed subject and text and
 * the store page's address; the callback only logs the result and the app picked, so nothing is
 * reported back to the caller.
 */
#include "game/services/ShareLook.h"

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/ShareSheet.h"
#include "platform/io/Files.h"

namespace vel::game {

namespace {
constexpr const char* kShareSubject = "Fashion Game By Brindlewood";
constexpr const char* kShareText = "Playing this amazing fashion game. Try it now!";
}  // namespace

void ShareLook(const std::string& fileName) {
    NativeShare()
        .AddFile(Files::PathOf(fileName).string())
        .SetSubject(kShareSubject)
        .SetText(kShareText)
        .SetUrl(AppInfo::StoreDetailsUrl())
        .SetCallback([](ShareResult result, const std::string& target) {
            Log::Info(std::string("Share result: ") + ShareResultName(result) + ", selected app: " + target);
        })
        .Share();
}

}  // namespace vel::game
