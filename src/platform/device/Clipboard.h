#pragma once

#include <string>

#include "platform/core/EngineService.h"

namespace vel {

// The device's clipboard, for text the player copies to paste elsewhere (a look's code into a
// message). Each run installs one: the desktop's (SDL) in a window, the browser's in the web build, a
// recording one headless and in tests.
class Clipboard : public EngineService {
  public:
    // The current engine's clipboard; null when none is installed.
    static Clipboard* Current();
    // Puts `text` on the clipboard; false (logged) when the device refused it.
    virtual bool Copy(const std::string& text) = 0;
};

// Headless: keeps what was copied last, for `print clipboard`.
class RecordingClipboard : public Clipboard {
  public:
    bool Copy(const std::string& text) override {
        text_ = text;
        return true;
    }
    const std::string& Text() const { return text_; }
    // {"clipboard": TEXT}
    std::string Json() const;

  private:
    std::string text_;
};

}  // namespace vel
