#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/headless/Runtime.h"
#include "platform/headless/Script.h"

namespace vel {

// What the runner asks of the input, drawing and audio services. Filled in by whoever installs them.
struct DriverHooks {
    // Screen centre of a shown UI control or collider; false with the reason.
    std::function<bool(SceneObject*, Vec2&, std::string&)> centreOf;
    std::function<void(Vec2)> press;
    std::function<void(Vec2)> move;
    std::function<void()> release;
    std::function<void(const std::string&)> type;
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    std::function<std::string()> audioJson;
};

// Runs a headless script over a Runtime, one command at a time, frames of the fixed step between.
class Driver {
  public:
    Driver(Runtime& runtime, DriverHooks hooks, std::ostream& out);

    // Runs the script (store set-up first, then the first scene, then the rest) and `extraFrames`
    // more frames. Returns 0, or 1 with `error` naming the script line that failed.
    int Run(const std::vector<ScriptCommand>& script, long long extraFrames, std::string& error);

    static std::string PrefsJson(const Prefs& prefs);
    static std::string ObjectJson(SceneObject* object);
    static std::string SceneJson(Engine& engine);

  private:
    bool Execute(const ScriptCommand& c, std::string& error);
    void Frames(long long n);

    Runtime& runtime_;
    DriverHooks hooks_;
    std::ostream& out_;
};

}  // namespace vel
