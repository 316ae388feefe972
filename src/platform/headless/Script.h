#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

class ScriptRun;
struct ScriptCommand;

// What a headless script command takes after its name, in order. Every argument is one word except the
// last, which takes the rest of the line (so TEXT keeps its inner spaces).
enum class ScriptArg {
    Seconds,      // SECONDS: a number, 0 or more               -> number
    Count,        // N: a whole number of frames                  -> number
    Int32,        // N: a 32-bit integer                          -> number
    Path,         // PATH: an object path from the scene root     -> path
    PathOrPoint,  // PATH or X,Y                                  -> path, or x, y with atPoint
    Point,        // X,Y in screen pixels                         -> x, y
    Key,          // KEY: a store key                             -> path
    Component,    // COMPONENT: a component class name            -> path
    Operation,    // Component.Operation                          -> operation
    OptionalArg,  // [ARG]: the rest of the line, may be empty    -> value
    SceneName,    // NAME: a scene of the build                   -> path
    OutputFile,   // FILE: a file the command writes              -> path
    Bool,         // true|false                                   -> flag
    Text,         // TEXT: the rest of the line, may be empty     -> value
};

// One command a script can use: its name (one or two words, `expect pref`), the arguments it takes,
// the line `--help` and the README show for it, and what it does when run. The whole list is
// ScriptCommands(), defined in ScriptCommands.cpp.
struct ScriptCommandDef {
    std::string_view name;
    std::vector<ScriptArg> args;
    std::string_view help;
    bool (*run)(ScriptRun& run, const ScriptCommand& c, std::string& error);
    // Store set-up: run before the first scene loads when they come before any other command.
    bool storeSetup = false;

    // "prefs-set-int KEY N"
    std::string Usage() const;
};

// Every command scripts can use, in the order `--help` and the README list them.
std::span<const ScriptCommandDef> ScriptCommands();
// The command list as `--help` prints it, one command a line.
std::string ScriptCommandsHelp();
// The command list as the README's markdown table.
std::string ScriptCommandsMarkdown();

// One parsed line of a headless script: `wait 3`, `tap Canvas/Menu/PlayButton`, `expect pref TotalCash 500`.
struct ScriptCommand {
    const ScriptCommandDef* def = nullptr;
    int line = 0;
    std::string text;       // the line as written, for messages
    std::string path;       // object path, file, key or scene name
    std::string value;      // the rest of the line where a command takes text
    std::string operation;  // "Component.Operation"
    double number = 0;
    float x = 0, y = 0;
    bool atPoint = false;  // a PATH-or-X,Y argument was X,Y
    bool flag = false;

    bool Is(std::string_view name) const { return def && def->name == name; }
    bool IsStoreSetup() const { return def && def->storeSetup; }
    // The file this command writes, if it writes one (callers may move it into a folder of theirs).
    std::string* OutputFile();
};

// Limits of a script: the characters of one line, and the frames one command may run.
constexpr size_t kMaxScriptLine = 4096;
constexpr long long kMaxScriptFrames = 10'000'000;

// The frames of the time step `dt` that `seconds` take; false (with why) beyond kMaxScriptFrames.
bool FramesFor(double seconds, double dt, long long& frames, std::string& error);

// Parses a whole script; on the first bad line returns false with "script:LINE: message" in `error`.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace vel
