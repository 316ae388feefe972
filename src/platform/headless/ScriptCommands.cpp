// The headless runner's commands, each defined once: its name, the arguments it takes, its help line and
// what it runs. The parser (Script.cpp), `velmora --help` and the README's command table all come from the
// table at the bottom of this file; a test fails when the README's table differs from it.
//
// To add a command: write its run function here (over ScriptRun: the runtime, the engine, the services'
// hooks, the `print` output), add one row to the table with its name, arguments and help line, and paste
// the table the failing README test prints into README.md. Arguments are parsed and checked from their
// kinds (ScriptArg in Script.h); a new kind of argument is a new ScriptArg with its placeholder, its
// description and its reading in Script.cpp.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/device/LinkOpener.h"
#include "platform/headless/Driver.h"
#include "platform/headless/Script.h"

namespace vel {
namespace {

using A = ScriptArg;

// --- time and the pointer ---

bool Wait(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // The seconds become whole frames of the run's own step: at the default 1/60, `wait 3` is
    // about 180 frames. A wait beyond kMaxScriptFrames is refused before any frame runs.
    long long frames = 0;
    if (!FramesFor(c.number, r.runtime.options().dt, frames, error)) return false;
    r.Frames(frames);
    return true;
}

// The parser keeps every number as a double; a frame count is whole, so the cast drops nothing.
bool Frames(ScriptRun& r, const ScriptCommand& c, std::string&) {
    r.Frames(static_cast<long long>(c.number));
    return true;
}

// Presses at the centre of the object at c.path (or at c.x, c.y); one frame.
bool PressAt(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // A run without an input system fails the command here, before the hook is called.
    if (!r.Need(r.hooks.press, "input system", error)) return false;
    // Starts as the point from the script and is replaced by the object's centre when the argument
    // was a path.
    Vec2 at{c.x, c.y};
    if (!c.atPoint) {
        SceneObject* o = r.Find(c.path, error);
        if (!o || !r.Need(r.hooks.centreOf, "input system", error)) return false;
        // When the hook refuses the object, nothing is pressed and no frame runs; its reason is
        // what the script reports.
        if (!r.hooks.centreOf(o, at, error)) return false;
    }
    r.hooks.press(at);
    // The pointer is still down after this frame. It takes a `release` to let go, which is what
    // makes press, move, release a drag.
    r.Frames(1);
    return true;
}

// Press and release each get their own frame, so the game sees the pointer down before it sees it
// go up. The command takes a path only, so PressAt always looks up an object here. A failed press
// stops before the release.
bool Tap(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    if (!PressAt(r, c, error)) return false;
    r.hooks.release();
    r.Frames(1);
    return true;
}

// Moves to c.x, c.y or to where the object at c.path is: a held tool is dragged over a face area or a
// control whatever lies on top of it (the tool itself, often).
bool Move(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // Follows PressAt's steps but asks pointOf instead of centreOf, and leaves the pointer's held
    // state as it was.
    if (!r.Need(r.hooks.move, "input system", error)) return false;
    Vec2 at{c.x, c.y};
    if (!c.atPoint) {
        SceneObject* o = r.Find(c.path, error);
        if (!o || !r.Need(r.hooks.pointOf, "input system", error)) return false;
        if (!r.hooks.pointOf(o, at, error)) return false;
    }
    r.hooks.move(at);
    r.Frames(1);
    return true;
}

// Lets go wherever the last press or move left the pointer; it takes no position of its own.
bool Release(ScriptRun& r, const ScriptCommand&, std::string& error) {
    if (!r.Need(r.hooks.release, "input system", error)) return false;
    r.hooks.release();
    r.Frames(1);
    return true;
}

// The whole rest of the line goes to the hook in one call, inner spaces included, and one frame
// follows however long the text is.
bool Type(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    if (!r.Need(r.hooks.type, "input system", error)) return false;
    r.hooks.type(c.value);
    r.Frames(1);
    return true;
}

bool Back(ScriptRun& r, const ScriptCommand&, std::string& error) {
    if (!r.Need(r.hooks.back, "input system", error)) return false;
    r.hooks.back();
    r.Frames(1);
    return true;
}

// Serves both the undo and the redo row. Whatever is not `redo` counts as undo, so another
// shortcut row pointing here would need its own test.
bool Shortcut(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    if (!r.Need(r.hooks.key, "input system", error)) return false;
    r.hooks.key(c.Is("redo") ? Key::Redo : Key::Undo);
    r.Frames(1);
    return true;
}

bool Wheel(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    if (!r.Need(r.hooks.wheel, "input system", error)) return false;
    // The position comes from the Point argument and the notches from the Int32 one; they are
    // parsed into separate fields, so neither overwrites the other.
    r.hooks.wheel({c.x, c.y}, static_cast<float>(c.number));
    r.Frames(1);
    return true;
}

// Serves both `pause` and `resume`: under the name `resume` the test is false, which queues the
// end of the pause. The frame that follows gives the engine a step after the request.
bool Pause(ScriptRun& r, const ScriptCommand& c, std::string&) {
    r.engine.QueuePause(c.Is("pause"));
    r.Frames(1);
    return true;
}

// --- operations and components ---

// Reads ARG as the operation takes it; false with the reason.
bool ReadArg(ScriptRun& r, const OpInfo& op, const std::string& text, ArgValue& out, std::string& error) {
    const std::string expects = std::string(" takes ") + ArgKindName(op.arg);
    if (op.arg == ArgKind::None) {
        // An operation without an argument accepts only an empty ARG; `out` then keeps the empty
        // value the caller gave it.
        if (!text.empty()) error = op.name + " takes no argument";
        return text.empty();
    }
    // Needed ahead of the number cases: strtoll and strtod read nothing from an empty text and
    // stop at its end, so it would pass as 0. It also means that a String operation can't be given
    // an empty text.
    if (text.empty()) {
        error = op.name + expects;
        return false;
    }
    char* end = nullptr;
    switch (op.arg) {
        case ArgKind::Int: {
            // strtoll sets errno on overflow but never clears it, so an old error would spoil a
            // good number. `12x` stops at the x, and 2147483648 fits a long long but not 32 bits;
            // both leave the switch for the shared message below.
            errno = 0;
            const long long n = std::strtoll(text.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || n < INT32_MIN || n > INT32_MAX) break;
            out = static_cast<int>(n);
            return true;
        }
        case ArgKind::Float: {
            const double n = std::strtod(text.c_str(), &end);
            // strtod reads `inf` and `nan` as numbers and turns 1e999 into infinity, so being read
            // to the end is not enough.
            if (*end != '\0' || !std::isfinite(n)) break;
            out = static_cast<float>(n);
            return true;
        }
        case ArgKind::Bool:
            // Only these two spellings count; `True` or `1` is refused.
            if (text != "true" && text != "false") break;
            out = text == "true";
            return true;
        case ArgKind::String:
            out = text;
            return true;
        case ArgKind::Object: {
            SceneObject* o = r.Find(text, error);
            // Find has already put its reason in `error`, so this returns instead of breaking,
            // which would replace it with the general message.
            if (!o) return false;
            out = Ref<SceneObject>(o);
            return true;
        }
        case ArgKind::None:
            break;
    }
    // Reached by each `break` above: the text was there but does not fit the kind.
    error = op.name + expects + ", not \"" + text + "\"";
    return false;
}

// `call PATH Component.Operation [ARG]`: the operation runs as a button bound to it would run it.
bool Call(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // Checks run from the outside in: the object, the class, the operation, then whether the
    // object carries that class, so the message names the first part that is wrong. Nothing runs
    // until the argument has been read too.
    SceneObject* o = r.Find(c.path, error);
    if (!o) return false;
    const std::string& name = c.operation;
    // `Shop.Buy` has its dot at 4: the first four characters name the class, and what follows
    // position 4 names the operation.
    const size_t dot = name.find('.');
    const TypeInfo* type = Registry::Find(name.substr(0, dot));
    if (!type) {
        error = "no component class \"" + name.substr(0, dot) + "\"";
        return false;
    }
    const OpInfo* op = type->Op(name.substr(dot + 1));
    if (!op) {
        error = "no operation \"" + name.substr(dot + 1) + "\" on " + type->name;
        return false;
    }
    bool has = false;
    // Destroyed components still in the list don't count, but disabled ones do, unlike in `find`.
    for (const auto& comp : o->components())
        has = has || (type->isInstance(comp.get()) && !comp->IsDestroyed());
    if (!has) {
        error = c.path + " has no " + type->name;
        return false;
    }
    // The argument starts empty and ReadArg fills it in place. The last field joins the path and
    // the operation, as in `Canvas/Menu:Shop.Buy`.
    Binding b{o, type, op, {}, c.path + ":" + name};
    if (!ReadArg(r, *op, c.value, b.arg, error)) return false;
    // No frame runs here, so a script that needs the game to move on after the call must follow it
    // with `frames` or `wait`.
    CallBinding(b);
    return true;
}

// `find Component`: the paths of the shown objects that carry an enabled one, in hierarchy order.
bool FindComponent(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // The parser puts a Component argument in `path`, so this is a class name and not an object
    // path.
    const TypeInfo* type = Registry::Find(c.path);
    if (!type) {
        error = "no component class \"" + c.path + "\"";
        return false;
    }
    std::vector<std::string> paths;
    // A lambda can't name itself, so it is handed to itself as `self` to recurse. A parent is
    // listed before its children, and an inactive object ends the walk for its whole subtree.
    auto visit = [&](auto&& self, SceneObject* o) -> void {
        if (!o->activeInHierarchy()) return;
        for (const auto& comp : o->components()) {
            if (type->isInstance(comp.get()) && comp->IsActiveAndEnabled()) {
                paths.push_back(o->Path());
                // One match is enough: an object with two such components is listed once.
                break;
            }
        }
        for (const auto& child : o->children()) self(self, child.get());
    };
    // The scene's own objects come first, then those kept across scenes. Finding none is no
    // failure; the line is still printed, with an empty list.
    for (const auto& root : r.engine.SceneRoots()) visit(visit, root.get());
    for (const auto& root : r.engine.PersistentRoots()) visit(visit, root.get());
    r.out << Driver::PathsJson(type->name, paths) << "\n";
    return true;
}

// --- scenes and the store ---

bool Scene(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    const auto& build = r.engine.Build();
    // Checked here so that a misspelt name stops the script with a message before any load is
    // asked for.
    if (std::find(build.begin(), build.end(), c.path) == build.end()) {
        error = "the build has no scene \"" + c.path + "\"";
        return false;
    }
    // Scenes::Load is given no engine, so the run's own one is made current for it.
    Engine::Scope use(r.engine);
    Scenes::Load(c.path);
    r.Frames(1);
    return true;
}

// The Int32 argument was held to 32 bits when parsed, so the cast keeps its value. Like
// PrefsSetString it runs no frame, which fits its place ahead of the first scene.
bool PrefsSetInt(ScriptRun& r, const ScriptCommand& c, std::string&) {
    r.runtime.prefs().SetInt(c.path, static_cast<std::int32_t>(c.number));
    return true;
}

bool PrefsSetString(ScriptRun& r, const ScriptCommand& c, std::string&) {
    r.runtime.prefs().SetString(c.path, c.value);
    return true;
}

// --- output ---

bool Screenshot(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // Runs no frame of its own, so the picture shows the state the commands before it left. The
    // hook's result is the command's result, with its reason in `error`.
    if (!r.Need(r.hooks.screenshot, "renderer", error)) return false;
    return r.hooks.screenshot(c.path, error);
}

// The print commands run no frames, so several in a row describe the same moment. Each ends its
// JSON with a newline, which lets a reader take the output line by line.
bool PrintPrefs(ScriptRun& r, const ScriptCommand&, std::string&) {
    r.out << Driver::PrefsJson(r.runtime.prefs()) << "\n";
    return true;
}

bool PrintObject(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    SceneObject* o = r.Find(c.path, error);
    if (!o) return false;
    r.out << Driver::ObjectJson(o) << "\n";
    return true;
}

bool PrintScene(ScriptRun& r, const ScriptCommand&, std::string&) {
    r.out << Driver::SceneJson(r.engine) << "\n";
    return true;
}

// The JSON comes from a hook because a run may have no audio system; then the command fails and
// prints nothing.
bool PrintAudio(ScriptRun& r, const ScriptCommand&, std::string& error) {
    if (!r.Need(r.hooks.audioJson, "audio system", error)) return false;
    r.out << r.hooks.audioJson() << "\n";
    return true;
}

bool PrintAds(ScriptRun& r, const ScriptCommand&, std::string& error) {
    if (!r.Need(r.hooks.adsJson, "ad networks", error)) return false;
    r.out << r.hooks.adsJson() << "\n";
    return true;
}

bool PrintLinks(ScriptRun& r, const ScriptCommand&, std::string& error) {
    // The link opener is looked up among the engine's services instead of the hooks, so its
    // absence shows as a null pointer and gets its own message.
    LinkOpener* links = r.engine.FindService<LinkOpener>();
    if (!links) {
        error = "this run has no link opener";
        return false;
    }
    r.out << links->Json() << "\n";
    return true;
}

bool PrintClipboard(ScriptRun& r, const ScriptCommand&, std::string& error) {
    if (!r.Need(r.hooks.clipboardJson, "recording clipboard", error)) return false;
    r.out << r.hooks.clipboardJson() << "\n";
    return true;
}

bool PrintShares(ScriptRun& r, const ScriptCommand&, std::string& error) {
    if (!r.Need(r.hooks.sharesJson, "recording share sheet", error)) return false;
    r.out << r.hooks.sharesJson() << "\n";
    return true;
}

bool PrintFiles(ScriptRun& r, const ScriptCommand&, std::string&) {
    r.out << Driver::FilesJson() << "\n";
    return true;
}

// --- expectations ---

bool ExpectScene(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    // Looks once and doesn't wait: a scene that needs more frames to become active needs them run
    // before this line.
    if (r.engine.ActiveSceneName() == c.path) return true;
    error = "expected scene " + c.path + ", the active scene is " + r.engine.ActiveSceneName();
    return false;
}

bool ExpectPref(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    const Prefs& p = r.runtime.prefs();
    if (!p.HasKey(c.path)) {
        // A missing key reads as 0 or "": both expectations hold for it.
        if (c.value == "0" || c.value.empty()) return true;
        error = "expected " + c.path + " = " + c.value + ", the key is missing";
        return false;
    }
    std::string actual;
    for (const auto& [k, v] : p.Entries()) {
        if (k != c.path) continue;
        // A stored value is either an integer or a string, and both are compared as text. A stored
        // 500 matches `500` but not `0500`, and the string \"500\" matches it as well.
        if (auto* n = std::get_if<std::int32_t>(&v))
            actual = std::to_string(*n);
        else
            actual = std::get<std::string>(v);
    }
    if (actual == c.value) return true;
    error = "expected " + c.path + " = " + c.value + ", it is " + actual;
    return false;
}

bool ExpectActive(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    SceneObject* o = r.Find(c.path, error);
    // An object that can't be found fails the command even when `false` was expected: missing is
    // not the same as inactive.
    if (!o) return false;
    if (o->activeInHierarchy() == c.flag) return true;
    error = "expected " + c.path + " to be " + (c.flag ? "active" : "inactive");
    return false;
}

// The text an object's components report, as a string.
bool ShownText(SceneObject* o, std::string& out) {
    for (const auto& comp : o->components()) {
        StateReport in;
        comp->Inspect(in);
        for (const auto& [k, v] : in.Entries()) {
            if (k != "text") continue;
            out = Driver::ReportText(v);
            return true;
        }
    }
    return false;
}

bool ExpectText(ScriptRun& r, const ScriptCommand& c, std::string& error) {
    SceneObject* o = r.Find(c.path, error);
    if (!o) return false;
    std::string shown;
    // Expecting an empty text still needs an object that reports one.
    if (!ShownText(o, shown)) {
        error = c.path + " shows no text";
        return false;
    }
    // The match is exact, so case and inner spaces count.
    if (shown == c.value) return true;
    error = "expected text \"" + c.value + "\", it is \"" + shown + "\"";
    return false;
}

// Rows keep the order in which help and the README list them. Where two rows share a function, it
// tells them apart by the name, so renaming `pause` or `redo` means changing the function too. The
// trailing `true` marks store set-up; rows without it keep the default false.
const ScriptCommandDef kCommands[] = {
    {"wait", {A::Seconds}, "runs frames of the fixed step for that long", Wait},
    {"frames", {A::Count}, "runs N frames", Frames},
    {"tap",
     {A::Path},
     "presses and releases at the centre of a shown UI control or collider (two frames)",
     Tap},
    {"press",
     {A::PathOrPoint},
     "presses at the centre of the object, or at X,Y in screen pixels, and holds; one frame",
     PressAt},
    {"move",
     {A::PathOrPoint},
     "moves the pointer (held or not) to where the object is (covered or not), or to X,Y; one frame",
     Move},
    {"release", {}, "lets go of the pointer; one frame", Release},
    {"type", {A::Text}, "types into the focused text field; one frame", Type},
    {"wheel",
     {A::Point, A::Int32},
     "turns the mouse wheel N notches (positive: away, up a list) at screen pixels X,Y; one frame",
     Wheel},
    {"back", {}, "presses the phone's back button (Escape on a desktop); one frame", Back},
    {"undo", {}, "presses Ctrl+Z, the window's undo key; one frame", Shortcut},
    {"redo", {}, "presses Ctrl+Shift+Z, the window's redo key; one frame", Shortcut},
    {"pause", {}, "the app goes to the background; one frame", Pause},
    {"resume", {}, "the app comes back from the background; one frame", Pause},
    {"scene", {A::SceneName}, "loads a scene of the build; one frame", Scene},
    {"prefs-set-int",
     {A::Key, A::Int32},
     "writes an integer to the store; at the top of a script, before the first scene loads",
     PrefsSetInt,
     true},
    {"prefs-set-string",
     {A::Key, A::Text},
     "writes a text to the store; at the top of a script, before the first scene loads",
     PrefsSetString,
     true},
    {"screenshot", {A::OutputFile}, "saves the current frame as PNG", Screenshot},
    {"call",
     {A::Path, A::Operation, A::OptionalArg},
     "runs a component's operation on the object as a button would; ARG as it takes it: a number, true or "
     "false, a text, an object path",
     Call},
    {"find",
     {A::Component},
     "the paths of the shown objects with that component, one line of JSON",
     FindComponent},
    {"print prefs", {}, "the store, one line of JSON on standard output", PrintPrefs},
    {"print object",
     {A::Path},
     "an object, its components with their fields and what they report, one line of JSON",
     PrintObject},
    {"print scene",
     {},
     "the scene's object tree and the objects kept across scenes, one line of JSON",
     PrintScene},
    {"print audio",
     {},
     "what the audio system played lately (and how much more before), one line of JSON",
     PrintAudio},
    {"print ads",
     {},
     "each ad unit's state and the ad networks' recent requests, shows and callbacks, one line of JSON",
     PrintAds},
    {"print links",
     {},
     "the links the game asked to open lately, opened or refused, one line of JSON",
     PrintLinks},
    {"print shares", {}, "what the share sheet was asked to share lately, one line of JSON", PrintShares},
    {"print clipboard", {}, "the text copied to the clipboard last, one line of JSON", PrintClipboard},
    {"print files", {}, "the data folder's files with their sizes, one line of JSON", PrintFiles},
    {"expect scene", {A::SceneName}, "stops with exit 1 unless that scene is active", ExpectScene},
    {"expect pref",
     {A::Key, A::Text},
     "stops with exit 1 unless the store holds that value (missing reads as 0 or \"\")",
     ExpectPref},
    {"expect active",
     {A::Path, A::Bool},
     "stops with exit 1 unless the object is (or isn't) active in the scene",
     ExpectActive},
    {"expect text",
     {A::Path, A::Text},
     "stops with exit 1 unless the object shows exactly that text",
     ExpectText},
};

}  // namespace

std::span<const ScriptCommandDef> ScriptCommands() {
    // The span points into the static table, so it and the `def` pointers taken from it stay valid
    // while the program runs.
    return kCommands;
}

}  // namespace vel
