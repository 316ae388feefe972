/*
 * Runs the desktop share panel: Open checks the picture, asks the player through a blocking
 * message box, carries out the choice and hands one result to Answer. Opening a folder starts a
 * child process whose pid is kept in openers_. PlatformEvents must keep running to collect those
 * children once they exit.
 */
#include "platform/device/DesktopShareSheet.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

extern char** environ;

namespace vel {

namespace {
enum Choice { kCancel = 0, kCopy = 1, kOpen = 2 };

// Returns the chosen button's id, or -1 when the box could not be shown. Since -1 matches no
// Choice, the caller treats it like a cancel.
int Ask(const std::string& title, const std::string& message, bool withActions) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    if (withActions) {
        buttons.push_back({0, kOpen, "Open folder"});
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kCopy, "Copy path"});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, withActions ? "Cancel" : "OK"});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int chosen = kCancel;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        Log::Error(std::string("share: cannot show the share panel: ") + SDL_GetError());
        return -1;
    }
    return chosen;
}
}  // namespace

DesktopShareSheet::~DesktopShareSheet() {
    // WNOHANG keeps shutdown from waiting on a file manager that is still open.
    for (pid_t pid : openers_) ::waitpid(pid, nullptr, WNOHANG);
}

bool DesktopShareSheet::OpenFolder(const std::string& folder, pid_t& pid) {
    // The argument arrays need writable char pointers, hence the local copies of the folder and
    // the program names.
    std::string f = folder;
    char xdg[] = "xdg-open", gio[] = "gio", open[] = "open";
    char* first[] = {xdg, f.data(), nullptr};
    // posix_spawnp returns 0 on success and an error number otherwise. pid is meaningful only when
    // this function returns true.
    if (posix_spawnp(&pid, xdg, nullptr, nullptr, first, environ) == 0) return true;
    char* second[] = {gio, open, f.data(), nullptr};
    return posix_spawnp(&pid, gio, nullptr, nullptr, second, environ) == 0;
}

void DesktopShareSheet::Open(ShareRequest request, ShareCallback callback) {
    std::error_code ec;
    // Only the first file is shared. Its path is made absolute so that it still works when pasted
    // into a program with another working directory.
    const std::string path = request.files.empty()
                                 ? std::string()
                                 : std::filesystem::absolute(request.files.front().path, ec).string();
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Ask("Share", "This picture is no longer there, so it cannot be shared.", false);
        Answer(std::move(callback), ShareResult::NotShared, "");
        return;
    }
    std::string message = std::filesystem::path(path).filename().string() + "\n\n";
    if (!request.text.empty()) message += request.text + "\n";
    if (!request.url.empty()) message += request.url + "\n";
    message += "\nCopy the picture's path, or open its folder to share it from there.";
    const int chosen = Ask(request.subject.empty() ? "Share" : request.subject, message, true);
    if (chosen == kCopy) {
        // The callback is moved away here, so each success must return before the final Answer
        // below.
        if (SDL_SetClipboardText(path.c_str()) == 0) {
            Answer(std::move(callback), ShareResult::Shared, "Clipboard");
            return;
        }
        Log::Error(std::string("share: cannot copy the path: ") + SDL_GetError());
    } else if (chosen == kOpen) {
        pid_t pid = 0;
        if (OpenFolder(std::filesystem::path(path).parent_path().string(), pid)) {
            openers_.push_back(pid);
            Answer(std::move(callback), ShareResult::Shared, "File manager");
            return;
        }
        Log::Error("share: no file manager could be started (xdg-open, gio)");
    }
    // A cancel, a box that failed to show and a failed copy or open all end here.
    Answer(std::move(callback), ShareResult::NotShared, "");
}

void DesktopShareSheet::PlatformEvents() {
    // waitpid gives 0 while a child still runs, so its pid stays. An exited child or an error
    // gives a nonzero value and drops the entry.
    std::erase_if(openers_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    ShareSheet::PlatformEvents();
}

}  // namespace vel
