/*
 * Makes the desktop's link opener, share sheet and clipboard, each call handing its caller a new
 * object to own.
 */
#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/device/DesktopShareSheet.h"
#include "platform/device/DeviceServices.h"

namespace vel {

std::unique_ptr<LinkOpener> MakeDeviceLinkOpener() {
    return std::make_unique<DesktopLinkOpener>();
}

std::unique_ptr<ShareSheet> MakeDeviceShareSheet() {
    return std::make_unique<DesktopShareSheet>();
}

namespace {
class DesktopClipboard : public Clipboard {
  public:
    bool Copy(const std::string& text) override {
        // SDL answers 0 on success and a negative number on failure, whose reason SDL_GetError
        // then holds.
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        Log::Error(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
};
}  // namespace

std::unique_ptr<Clipboard> MakeDeviceClipboard() {
    return std::make_unique<DesktopClipboard>();
}

}  // namespace vel
