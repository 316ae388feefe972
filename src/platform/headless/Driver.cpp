#include "platform/headless/Driver.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace vel {

using json = nlohmann::json;

namespace {
json ReportJson(const StateReport::Value& v) {
    return std::visit([](const auto& x) -> json { return json(x); }, v);
}

std::string AsText(const StateReport::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return ReportJson(v).dump();
}

bool FindInspected(SceneObject* o, const std::string& key, StateReport::Value& out) {
    for (const auto& c : o->components()) {
        StateReport in;
        c->Inspect(in);
        for (const auto& [k, v] : in.Entries()) {
            if (k == key) {
                out = v;
                return true;
            }
        }
    }
    return false;
}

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

Driver::Driver(Runtime& runtime, DriverHooks hooks, std::ostream& out)
    : runtime_(runtime), hooks_(std::move(hooks)), out_(out) {}

void Driver::Frames(long long n) {
    for (long long i = 0; i < n; ++i) runtime_.Step();
}

std::string Driver::PrefsJson(const Prefs& prefs) {
    json j = json::object();
    for (const auto& [k, v] : prefs.Entries()) {
        if (auto* i = std::get_if<std::int32_t>(&v))
            j[k] = *i;
        else
            j[k] = std::get<std::string>(v);
    }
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
    for (const auto& c : o->components()) {
        comps.push_back(c->Type().name);
        StateReport in;
        c->Inspect(in);
        for (const auto& [k, v] : in.Entries()) j[k] = ReportJson(v);
    }
    j["components"] = comps;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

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
    size_t i = 0;
    // The store a run starts with: set-up commands before anything else runs.
    for (; i < script.size() && script[i].IsStoreSetup(); ++i) {
        if (!Execute(script[i], error)) return 1;
    }
    if (!runtime_.LoadFirstScene(error)) return 1;
    for (; i < script.size(); ++i) {
        if (!Execute(script[i], error)) {
            error = "script:" + std::to_string(script[i].line) + ": " + script[i].text + ": " + error;
            return 1;
        }
    }
    Frames(extraFrames);
    return 0;
}

bool Driver::Execute(const ScriptCommand& c, std::string& error) {
    using K = ScriptCommand::Kind;
    Engine& engine = runtime_.engine();
    auto find = [&](SceneObject*& o) {
        o = engine.Find(c.path);
        if (!o) error = "no object at \"" + c.path + "\" in scene " + engine.ActiveSceneName();
        return o != nullptr;
    };
    auto need = [&](const auto& hook, const char* what) {
        if (!hook) error = std::string("this run has no ") + what;
        return static_cast<bool>(hook);
    };
    switch (c.kind) {
        case K::Wait:
            Frames(std::llround(c.number / runtime_.options().dt));
            return true;
        case K::Frames:
            Frames(static_cast<long long>(c.number));
            return true;
        case K::Tap:
        case K::PressPath: {
            SceneObject* o;
            Vec2 at;
            if (!find(o) || !need(hooks_.centreOf, "input system")) return false;
            if (!hooks_.centreOf(o, at, error)) return false;
            hooks_.press(at);
            Frames(1);
            if (c.kind == K::Tap) {
                hooks_.release();
                Frames(1);
            }
            return true;
        }
        case K::PressPoint:
            if (!need(hooks_.press, "input system")) return false;
            hooks_.press({c.x, c.y});
            Frames(1);
            return true;
        case K::Move:
            if (!need(hooks_.move, "input system")) return false;
            hooks_.move({c.x, c.y});
            Frames(1);
            return true;
        case K::Release:
            if (!need(hooks_.release, "input system")) return false;
            hooks_.release();
            Frames(1);
            return true;
        case K::Type:
            if (!need(hooks_.type, "input system")) return false;
            hooks_.type(c.value);
            Frames(1);
            return true;
        case K::Pause:
        case K::Resume:
            engine.QueuePause(c.kind == K::Pause);
            Frames(1);
            return true;
        case K::Scene:
            if (std::find(engine.Build().begin(), engine.Build().end(), c.path) == engine.Build().end()) {
                error = "the build has no scene \"" + c.path + "\"";
                return false;
            }
            engine.LoadScene(c.path);
            Frames(1);
            return true;
        case K::PrefsSetInt:
            runtime_.prefs().SetInt(c.path, static_cast<std::int32_t>(c.number));
            return true;
        case K::PrefsSetString:
            runtime_.prefs().SetString(c.path, c.value);
            return true;
        case K::Screenshot:
            if (!need(hooks_.screenshot, "renderer")) return false;
            return hooks_.screenshot(c.path, error);
        case K::PrintPrefs:
            out_ << PrefsJson(runtime_.prefs()) << "\n";
            return true;
        case K::PrintScene:
            out_ << SceneJson(engine) << "\n";
            return true;
        case K::PrintAudio:
            if (!need(hooks_.audioJson, "audio system")) return false;
            out_ << hooks_.audioJson() << "\n";
            return true;
        case K::PrintObject: {
            SceneObject* o;
            if (!find(o)) return false;
            out_ << ObjectJson(o) << "\n";
            return true;
        }
        case K::ExpectScene:
            if (engine.ActiveSceneName() == c.path) return true;
            error = "expected scene " + c.path + ", the active scene is " + engine.ActiveSceneName();
            return false;
        case K::ExpectPref: {
            const Prefs& p = runtime_.prefs();
            std::string actual;
            for (const auto& [k, v] : p.Entries()) {
                if (k != c.path) continue;
                if (auto* n = std::get_if<std::int32_t>(&v))
                    actual = std::to_string(*n);
                else
                    actual = std::get<std::string>(v);
            }
            if (!p.HasKey(c.path)) {
                // A missing key reads as 0 or "": both expectations hold for it.
                if (c.value == "0" || c.value.empty()) return true;
                error = "expected " + c.path + " = " + c.value + ", the key is missing";
                return false;
            }
            if (actual == c.value) return true;
            error = "expected " + c.path + " = " + c.value + ", it is " + actual;
            return false;
        }
        case K::ExpectActive: {
            SceneObject* o;
            if (!find(o)) return false;
            if (o->activeInHierarchy() == c.flag) return true;
            error = "expected " + c.path + " to be " + (c.flag ? "active" : "inactive");
            return false;
        }
        case K::ExpectText: {
            SceneObject* o;
            if (!find(o)) return false;
            StateReport::Value v;
            if (!FindInspected(o, "text", v)) {
                error = c.path + " shows no text";
                return false;
            }
            if (AsText(v) == c.value) return true;
            error = "expected text \"" + c.value + "\", it is \"" + AsText(v) + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace vel
