#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/StateReport.h"
#include "platform/headless/Runtime.h"
#include "platform/headless/Script.h"
#include "platform/input/Input.h"

namespace vel {

// What the runner asks of the input, drawing and audio services. Filled in by whoever installs them.
struct DriverHooks {
    // Screen centre of a shown UI control or collider; false with the reason.
    std::function<bool(SceneObject*, Vec2&, std::string&)> centreOf;
    // Where a UI control or collider is on screen (the centre of its rectangle or shape), whether or not
    // anything covers it; false with the reason.
    std::function<bool(SceneObject*, Vec2&, std::string&)> pointOf;
    std::function<void(Vec2)> press;
    std::function<void(Vec2)> move;
    std::function<void()> release;
    std::function<void(const std::string&)> type;
    // The phone's back button (Escape on a desktop).
    std::function<void()> back;
    // Mouse wheel notches (positive away from the player) with the pointer at a screen point.
    std::function<void(Vec2, float)> wheel;
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Drawing: every frame, or only the frames asked for (and any frame something reads back).
    std::function<void(bool everyFrame)> drawEveryFrame;
    // The next frame is drawn (it will be looked at).
    std::function<void()> drawNextFrame;
    std::function<std::string()> audioJson;
    // The simulated ad networks' units, requests, shows and callbacks.
    std::function<std::string()> adsJson;
    // What the recording share sheet was asked to share.
    std::function<std::string()> sharesJson;
    // What the recording clipboard holds.
    std::function<std::string()> clipboardJson;
    // A key of the keyboard (the window's shortcuts).
    std::function<void(Key)> key;
};

// What a script command runs against: the run, the services' hooks, the output for `print`.
class ScriptRun {
  public:
    ScriptRun(Runtime& r, const DriverHooks& h, std::ostream& o)
        : runtime(r), engine(r.engine()), hooks(h), out(o) {}

    // Frames of the fixed step; the last one drawn when `drawLast` is set.
    void Frames(long long n);
    // The object at `path` in the scene, or null with the reason in `error`.
    SceneObject* Find(const std::string& path, std::string& error);
    // False, with "this run has no WHAT", when a hook isn't installed.
    template <class Hook>
    bool Need(const Hook& hook, const char* what, std::string& error) {
        if (!hook) error = std::string("this run has no ") + what;
        return static_cast<bool>(hook);
    }

    Runtime& runtime;
    Engine& engine;
    const DriverHooks& hooks;
    std::ostream& out;
    bool drawLast = false;
};

// Runs a headless script over a Runtime, one command at a time, frames of the fixed step between.
class Driver {
  public:
    Driver(Runtime& runtime, DriverHooks hooks, std::ostream& out);

    // Runs the script (store set-up first, then the first scene, then the rest) and `extraFrames`
    // more frames. Returns 0, or 1 with `error` naming the script line that failed.
    int Run(const std::vector<ScriptCommand>& script, long long extraFrames, std::string& error);
    // Headless runs draw only the frames a command looks at (a screenshot) unless told to draw every
    // one; the game runs the same either way.
    void DrawEveryFrame(bool every) { drawEveryFrame_ = every; }

    static std::string PrefsJson(const Prefs& prefs);
    static std::string ObjectJson(SceneObject* object);
    static std::string SceneJson(Engine& engine);
    // {"component": NAME, "paths": [...]}
    // {"files": [{"name", "bytes"}]}: the data folder's regular files, by name.
    static std::string FilesJson();
    static std::string PathsJson(const std::string& component, const std::vector<std::string>& paths);
    // A reported value as text: a string as it is, anything else as JSON.
    static std::string ReportText(const StateReport::Value& v);

  private:
    bool Execute(const ScriptCommand& c, std::string& error);

    // Whether the frame command i leaves behind is looked at: a screenshot follows it with only
    // commands between that run no frames.
    static bool LookedAtAfter(const std::vector<ScriptCommand>& script, size_t i);

    DriverHooks hooks_;
    ScriptRun run_;
    bool drawEveryFrame_ = false;
};

}  // namespace vel
