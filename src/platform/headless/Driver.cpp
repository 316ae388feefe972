/*
 * Runs a parsed script against a Runtime, and turns prefs, files and scene objects into JSON. Run
 * does the store set-up, loads the first scene, then passes the remaining commands one by one to
 * the functions in their definitions, all working on the same ScriptRun. Before each of these
 * commands it sets drawLast, which Frames reads to have a final frame drawn. A failed command, a
 * failed scene load or a quit request ends the script early.
 */
#include "platform/headless/Driver.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/Files.h"

namespace vel {

using json = nlohmann::json;

namespace {
// The visitor builds the JSON from whichever type the variant holds, so a string becomes a JSON
// string and other values keep their own kind.
json ReportJson(const StateReport::Value& v) {
    return std::visit([](const auto& x) -> json { return json(x); }, v);
}

// Walks the children depth first. Keys with nothing to tell are left out: "active" appears only
// when the object itself is switched off, so an active child of an inactive parent carries no mark
// of its own.
json ObjectTree(SceneObject* o) {
    json j;
    j["name"] = o->name;
    if (!o->activeSelf()) j["active"] = false;
    json comps = json::array();
    for (const auto& c : o->components()) comps.push_back(c->Type().name);
    if (!comps.empty()) j["components"] = comps;
    if (o->childCount() > 0) {
        json kids = json::array();
        for (const auto& k : o->children()) kids.push_back(ObjectTree(k.get()));
        j["children"] = kids;
    }
    return j;
}
}  // namespace

// run_ keeps a reference to the member hooks_, not to the parameter, which has been moved from.
// hooks_ must stay declared before run_ so that it is already built when run_ binds to it.
Driver::Driver(Runtime& runtime, DriverHooks hooks, std::ostream& out)
    : hooks_(std::move(hooks)), run_(runtime, hooks_, out) {}

void ScriptRun::Frames(long long n) {
    // Once the game has asked to quit, no frame follows.
    for (long long i = 0; i < n && !engine.QuitRequested(); ++i) {
        // Asks for drawing just before the last step: with n = 3 the hook is called at i = 2. If
        // the game quits during an earlier step, the loop ends without asking.
        if (drawLast && i + 1 == n && hooks.drawNextFrame) hooks.drawNextFrame();
        runtime.Step();
    }
}

// Scans forward from command i. A print and then a screenshot gives true; any command that may run
// frames, met before the screenshot, gives false, because the screenshot would then show a later
// frame. The end of the script also gives false.
bool Driver::LookedAtAfter(const std::vector<ScriptCommand>& script, size_t i) {
    for (size_t j = i + 1; j < script.size(); ++j) {
        const ScriptCommand& c = script[j];
        if (c.Is("screenshot")) return true;
        const std::string_view name = c.def ? c.def->name : std::string_view{};
        const bool runsNoFrames = name.starts_with("print") || name.starts_with("expect") || c.IsStoreSetup();
        if (!runsNoFrames) return false;
    }
    return false;
}

SceneObject* ScriptRun::Find(const std::string& path, std::string& error) {
    SceneObject* o = engine.Find(path);
    if (!o)
        error = "no object at \"" + (path.size() > 200 ? path.substr(0, 200) + "..." : path) +
                "\" in scene " + engine.ActiveSceneName();
    return o;
}

std::string Driver::ReportText(const StateReport::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return ReportJson(v).dump();
}

std::string Driver::PrefsJson(const Prefs& prefs) {
    json j = json::object();
    for (const auto& [k, v] : prefs.Entries()) {
        // An entry holds either a 32-bit integer or a string; with any other type the std::get
        // below would throw.
        if (auto* i = std::get_if<std::int32_t>(&v))
            j[k] = *i;
        else
            j[k] = std::get<std::string>(v);
    }
    // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8, where the
    // default handler would throw. An indent of -1 keeps the output on one line.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Driver::ObjectJson(SceneObject* o) {
    json j;
    j["path"] = o->Path();
    j["activeSelf"] = o->activeSelf();
    j["activeInHierarchy"] = o->activeInHierarchy();
    Vec3 p = o->position(), s = o->localScale();
    j["position"] = {p.x, p.y, p.z};
    j["localScale"] = {s.x, s.y, s.z};
    if (!o->tag.empty()) j["tag"] = o->tag;
    json comps = json::array();
    // Per component: the fields a scene may set (name and kind) and what it reports of its state. The
    // reports are also merged at the top level, where one key names what the object shows.
    json detail = json::array();
    for (const auto& c : o->components()) {
        const TypeInfo& type = c->Type();
        comps.push_back(type.name);
        StateReport in;
        c->Inspect(in);
        json state = json::object();
        // When two components report the same key, the later one wins at the top level, while each
        // keeps its own value in its state. A reported "position" would likewise replace the one
        // written above.
        for (const auto& [k, v] : in.Entries()) state[k] = j[k] = ReportJson(v);
        json fields = json::array();
        for (const FieldInfo& f : type.fields) fields.push_back({{"name", f.name}, {"kind", f.kind}});
        detail.push_back(
            {{"type", type.name}, {"enabled", c->enabled()}, {"fields", fields}, {"state", state}});
    }
    // Set after the loop, so a reported key named "components" or "detail" cannot displace these
    // two lists.
    j["components"] = comps;
    j["detail"] = detail;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Driver::PathsJson(const std::string& component, const std::vector<std::string>& paths) {
    json j;
    j["component"] = component;
    j["paths"] = paths;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Driver::FilesJson() {
    json files = json::array();
    for (const std::string& name : Files::List("*")) {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(Files::PathOf(name), ec);
        // On an error file_size returns the largest value of its type, so a file that vanished
        // after the listing is given as 0 bytes.
        files.push_back({{"name", name}, {"bytes", ec ? 0 : bytes}});
    }
    return json{{"files", files}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The active scene's roots are written as whole trees, the persistent ones by name only.
std::string Driver::SceneJson(Engine& engine) {
    json j;
    j["scene"] = engine.ActiveSceneName();
    j["index"] = engine.ActiveSceneIndex();
    json roots = json::array();
    for (const auto& r : engine.SceneRoots()) roots.push_back(ObjectTree(r.get()));
    j["objects"] = roots;
    json kept = json::array();
    for (const auto& r : engine.PersistentRoots()) kept.push_back(r->name);
    j["persistent"] = kept;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Driver::Run(const std::vector<ScriptCommand>& script, long long extraFrames, std::string& error) {
    // Every command acts on this run's engine, also between frames (input, the store, a screenshot).
    Engine::Scope use(run_.engine);
    // Both loops share i: the second starts at the command where the first stopped. A store set-up
    // command further down is therefore run in its place, after the scene has loaded.
    size_t i = 0;
    // The store a run starts with: set-up commands before anything else runs.
    for (; i < script.size() && script[i].IsStoreSetup(); ++i) {
        if (!Execute(script[i], error)) return 1;
    }
    if (hooks_.drawEveryFrame) hooks_.drawEveryFrame(drawEveryFrame_);
    if (!run_.runtime.LoadFirstScene(error)) return 1;
    // A scene that could not be loaded (the game stays in the one it was in) fails the run.
    auto loadFailed = [&] {
        const std::string scene = run_.engine.TakeFailedLoad();
        if (scene.empty()) return false;
        const auto& errors = run_.runtime.loader().Errors();
        error =
            "scene \"" + scene + "\" could not be loaded" + (errors.empty() ? "" : ": " + errors[0].Format());
        return true;
    };
    for (; i < script.size(); ++i) {
        // Worked out anew for each command, since the flag stays set in run_. When every frame is
        // drawn anyway, there is no need to ask for one.
        run_.drawLast = !drawEveryFrame_ && LookedAtAfter(script, i);
        const bool ok = Execute(script[i], error);
        // A command may succeed although the scene load it caused did not, so both are checked. If
        // the command itself failed, loadFailed is not called and the command's own error is kept.
        if (!ok || loadFailed()) {
            const std::string& text = script[i].text;
            error = "script:" + std::to_string(script[i].line) + ": " +
                    (text.size() > 200 ? text.substr(0, 200) + "..." : text) + ": " + error;
            return 1;
        }
        // The game quit (its exit button): the run ends there, as the app would.
        if (run_.engine.QuitRequested()) {
            if (i + 1 < script.size())
                Log::Info("the game quit at script line " + std::to_string(script[i].line) +
                          "; the rest is not run");
            // A failure in the same command has already returned 1, so quitting counts as success
            // even with commands left over.
            return 0;
        }
    }
    // Nothing looks at the frames after the script (--frames): none of them is drawn.
    run_.drawLast = false;
    run_.Frames(extraFrames);
    // A load that fails in the extra frames belongs to no command, so its error carries no script
    // line.
    return loadFailed() ? 1 : 0;
}

bool Driver::Execute(const ScriptCommand& c, std::string& error) {
    // The definition must be set, as it holds the function to run; that function returns false
    // with the reason in error.
    return c.def->run(run_, c, error);
}

}  // namespace vel
