#pragma once

#include <string>
#include <vector>

namespace vel {

// One line of a headless script: `wait 3`, `tap Canvas/Menu/PlayButton`, `expect pref TotalCash 500`...
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        PressPath,
        PressPoint,
        Move,
        Release,
        Type,
        Pause,
        Resume,
        Scene,
        PrefsSetInt,
        PrefsSetString,
        Screenshot,
        PrintPrefs,
        PrintObject,
        PrintScene,
        PrintAudio,
        ExpectScene,
        ExpectPref,
        ExpectActive,
        ExpectText
    };
    Kind kind;
    int line = 0;
    std::string text;   // the line as written, for messages
    std::string path;   // object path, file, key or scene name
    std::string value;  // the rest of the line where a command takes text
    double number = 0;
    float x = 0, y = 0;
    bool flag = false;

    // Commands before the first wait, frames or input command that only set the store run before the
    // first scene loads.
    bool IsStoreSetup() const { return kind == Kind::PrefsSetInt || kind == Kind::PrefsSetString; }
};

// Parses a whole script; on the first bad line returns false with "script:LINE: message" in `error`.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace vel
