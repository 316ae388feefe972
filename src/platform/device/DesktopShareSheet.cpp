/*
 * Shares a picture on the desktop through an SDL message box that offers to copy its path or open
 * its folder. Open checks the file, has Message lay out the text, shows it with Ask and acts on
 * the button chosen. Every way through Open hands the callback to Answer once. Process ids of
 * started folder openers stay in openers_ until PlatformEvents finds them ended.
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
// Button ids, which Ask returns as they are; its -1 for a box that could not be shown matches
// neither action.
enum Choice { kCancel = 0, kCopy = 1, kOpen = 2 };

// The game's name, from its window's title.
std::string GameName(SDL_Window* window) {
    const char* title = window ? SDL_GetWindowTitle(window) : nullptr;
    return title && *title ? title : "Share";
}

// Breaks one paragraph into lines of at most `width` bytes at spaces; a word longer than a line is cut.
void Wrap(const std::string& paragraph, size_t width, std::string& out) {
    std::string line;
    auto flush = [&] {
        out += line;
        out += '\n';
        line.clear();
    };
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t end = paragraph.find(' ', i);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(i, end - i);
        i = end + 1;
        // With a width of 30, a 70-byte word gives two full lines, and its last 10 bytes start the
        // next one.
        while (word.size() > width) {
            if (!line.empty()) flush();
            line = word.substr(0, width);
            word.erase(0, width);
            flush();
        }
        // Neighbouring spaces give empty words; skipping them makes a run of spaces count as one.
        if (word.empty()) continue;
        // The 1 is the joining space: at width 10, "share" and "this" fit exactly (5 + 1 + 4).
        if (!line.empty() && line.size() + 1 + word.size() > width) flush();
        if (!line.empty()) line += ' ';
        line += word;
    }
    // An empty paragraph still writes its newline, which keeps blank lines in the shared text.
    if (!line.empty() || paragraph.empty()) flush();
}

int Ask(const std::string& message, bool withActions) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    if (withActions) {
        buttons.push_back({0, kOpen, "Open folder"});
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kCopy, "Copy path"});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, withActions ? "Cancel" : "OK"});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    // The box holds only a pointer to the title, so this string has to live until the box closes.
    const std::string title = GameName(box.window);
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

std::string DesktopShareSheet::Message(const ShareRequest& request, const std::string& fileName,
                                       size_t width) {
    std::string out;
    auto paragraph = [&](const std::string& text) {
        size_t start = 0;
        // With <=, empty text or text ending in a newline still yields a last, empty paragraph.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            Wrap(text.substr(start, end - start), width, out);
            start = end + 1;
        }
    };
    for (const std::string* part : {&request.subject, &request.text, &request.url}) {
        if (part->empty()) continue;
        paragraph(*part);
        // A blank line follows each part, except between the text and a link, which stay together.
        if (part != &request.text || request.url.empty()) out += '\n';
    }
    paragraph(fileName);
    out += '\n';
    paragraph("Copy the picture's path, or open its folder to share it from there.");
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

DesktopShareSheet::~DesktopShareSheet() {
    // WNOHANG keeps the destructor from waiting for an opener that is still running.
    for (pid_t pid : openers_) ::waitpid(pid, nullptr, WNOHANG);
}

bool DesktopShareSheet::OpenFolder(const std::string& folder, pid_t& pid) {
    std::string f = folder;
    // Spawn arguments are pointers to non-const char, hence writable arrays instead of literals.
    char xdg[] = "xdg-open", gio[] = "gio", open[] = "open";
    char* first[] = {xdg, f.data(), nullptr};
    // Zero means only that the process started, not that a folder opened; gio is tried just when
    // xdg-open cannot be spawned.
    if (posix_spawnp(&pid, xdg, nullptr, nullptr, first, environ) == 0) return true;
    char* second[] = {gio, open, f.data(), nullptr};
    return posix_spawnp(&pid, gio, nullptr, nullptr, second, environ) == 0;
}

void DesktopShareSheet::Open(ShareRequest request, ShareCallback callback) {
    // With an error code these filesystem calls do not throw on a file system error; a failed
    // lookup ends in the branch for a missing picture.
    std::error_code ec;
    const std::string path = request.files.empty()
                                 ? std::string()
                                 : std::filesystem::absolute(request.files.front().path, ec).string();
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Ask("This picture is no longer there, so it cannot be shared.", false);
        Answer(std::move(callback), ShareResult::NotShared, "");
        return;
    }
    const int chosen = Ask(Message(request, std::filesystem::path(path).filename().string()), true);
    if (chosen == kCopy) {
        if (SDL_SetClipboardText(path.c_str()) == 0) {
            Answer(std::move(callback), ShareResult::Shared, "Clipboard");
            return;
        }
        // A failed copy, like a failed opener, falls through to the NotShared answer at the end.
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
    Answer(std::move(callback), ShareResult::NotShared, "");
}

void DesktopShareSheet::PlatformEvents() {
    // waitpid gives 0 while the opener runs, its pid once reaped and -1 on error; the last two
    // both drop the entry.
    std::erase_if(openers_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    ShareSheet::PlatformEvents();
}

}  // namespace vel
