#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/device/ShareSheet.h"

namespace vel {

// The share sheet in a window: a small panel titled with the game's name (its window's title), showing
// the message the share would send and naming the picture, which offers to copy its path to the
// clipboard or to open its folder in the desktop's file manager (xdg-open, else gio, started without a
// shell). The panel is the system's message box, so the game waits while it is open, as a phone's game
// does behind its share sheet. The result reaches the callback in the next frame.
class DesktopShareSheet : public ShareSheet {
  public:
    ~DesktopShareSheet() override;
    void Open(ShareRequest request, ShareCallback callback) override;
    void PlatformEvents() override;

    // Starts the file manager on `folder`; false when neither opener could be started.
    static bool OpenFolder(const std::string& folder, pid_t& pid);

    // The panel's message: the share's subject and text as the message it would send, its link, then
    // the picture and what the panel offers; every line at most `width` characters (words wrapped, a
    // longer word broken), so the panel stays narrow enough to sit beside the game's window.
    static std::string Message(const ShareRequest& request, const std::string& fileName,
                               size_t width = kWidth);
    static constexpr size_t kWidth = 48;

  private:
    std::vector<pid_t> openers_;  // reaped once they end
};

}  // namespace vel
