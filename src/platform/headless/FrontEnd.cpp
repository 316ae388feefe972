/*
 * Builds the renderer, input, audio, ads and device services of a run, installs them in the
 * Runtime's engine and takes them out again on destruction. What the renderer managed to open, not
 * what was asked for, decides between the device's services and the recording ones. Hooks wraps
 * these services in functions for a Driver; the functions hold plain pointers, so they must not be
 * used after the FrontEnd is gone. RunDemo puts the parts together: it parses the demo script,
 * starts a Runtime on an emptied data folder and drives it headless.
 */
#include "platform/headless/FrontEnd.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ads/SimulatedAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentWatch.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/GallerySaver.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScreenWorld.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/Files.h"
#include "platform/render/AssetLoaders.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Notice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiSystem.h"

namespace vel {

// Owns the services, while the engine is handed plain pointers to them. audio and watch may be
// null. Members are destroyed in reverse order, so the renderer goes last.
struct FrontEnd::Services {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<ads::SimulatedAds> ads;
    std::unique_ptr<LinkOpener> links;     // the desktop's opener in a window, a recording one headless
    std::unique_ptr<ShareSheet> share;     // a panel in a window, a recording one headless
    std::unique_ptr<Clipboard> clipboard;  // the device's in a window, a recording one headless
    std::unique_ptr<ContentWatch> watch;   // with --watch
    Notice notice;
};

FrontEnd::FrontEnd(Runtime& runtime, bool window) : FrontEnd(runtime, RendererOptions{.window = window}) {}

FrontEnd::FrontEnd(Runtime& runtime, const RendererOptions& options, bool verbose)
    : runtime_(runtime), services_(std::make_unique<Services>()) {
    Engine& engine = runtime.engine();
    // The renderer, the data folder and the services are the run's own engine's.
    Engine::Scope use(engine);
    RegisterLoaders();
    Files::SetDataFolder(runtime.options().dataDir);
    Input::Reset();
    std::string error;
    // A copy, because the fallback below clears its window flag while the caller's options stay as
    // they are.
    RendererOptions ro = options;
    bool window = ro.window;
    services_->renderer = std::make_unique<Renderer>(ro);
    // Open is called in either mode, but only a failed window is tried again, with a new Renderer
    // built for off-screen drawing.
    if (!services_->renderer->Open(error) && window) {
        Log::Error("no window: " + error + "; drawing off-screen");
        ro.window = false;
        services_->renderer = std::make_unique<Renderer>(ro);
        services_->renderer->Open(error);
    }
    // From here on window tells what the renderer really has. After a fallback it is false, so
    // input, ads, audio, links, sharing and clipboard are all set up as for a headless run.
    window = services_->renderer->windowed();
    InstallUiPass(*services_->renderer);
    // Saves that keep failing are shown to the player on every frame until one works again.
    // A full-screen test ad covers the game; the save notice stays over everything.
    services_->renderer->SetNoticePass([this] {
        services_->ads->DrawScreen();
        std::string text = runtime_.SaveNotice();
        // The watch's problem goes on a line of its own under the save notice, or stands alone
        // when there is no save notice.
        if (services_->watch && !services_->watch->Problem().empty())
            text += (text.empty() ? "" : "\n") + services_->watch->Problem();
        services_->notice.Draw(text);
    });
    services_->input = std::make_unique<InputSystem>(window);
    InstallUiInput(*services_->input);
    // Without a seed in the options the ads get 0, the same as with an explicit seed of 0.
    services_->ads = std::make_unique<ads::SimulatedAds>(engine, runtime.adProfile(), window,
                                                         runtime.options().seed.value_or(0));
    services_->ads->InstallInput(*services_->input);
    services_->audio = AudioSystem::Install(engine, window, verbose);
    // Input first: the renderer draws what the frame's input and updates produced.
    engine.AddService(services_->input.get());
    engine.AddService(services_->renderer.get());
    engine.AddService(services_->ads.get());
    if (window)
        services_->links = MakeDeviceLinkOpener();
    else
        services_->links = std::make_unique<RecordingLinkOpener>();
    engine.AddService(services_->links.get());
    // A window saves looks to the player's pictures; a headless run writes nothing outside its data folder.
    if (!window) GallerySaver::SetGalleryFolder(engine.world(), runtime.options().dataDir / "Pictures");
    if (window)
        services_->share = MakeDeviceShareSheet();
    else
        services_->share = std::make_unique<RecordingShareSheet>();
    engine.AddService(services_->share.get());
    if (window)
        services_->clipboard = MakeDeviceClipboard();
    else
        services_->clipboard = std::make_unique<RecordingClipboard>();
    engine.AddService(services_->clipboard.get());
}

// Uses the Runtime's engine, so the Runtime must outlive this object.
FrontEnd::~FrontEnd() {
    Engine& engine = runtime_.engine();
    Engine::Scope use(engine);
    // The scene goes before the services that its components talk to.
    engine.ClearScene();
    engine.RemoveService(services_->input.get());
    engine.RemoveService(services_->renderer.get());
    engine.RemoveService(services_->ads.get());
    // A run may have no audio, a case Hooks allows for as well.
    if (services_->audio) engine.RemoveService(services_->audio.get());
    engine.RemoveService(services_->links.get());
    engine.RemoveService(services_->share.get());
    engine.RemoveService(services_->clipboard.get());
    if (services_->watch) engine.RemoveService(services_->watch.get());
    // Frees the services only now that each has been taken out of the engine, which would
    // otherwise be left with pointers to destroyed objects.
    services_.reset();
}

void FrontEnd::WatchContent() {
    // A second call changes nothing, so the engine never gets two watches from here.
    if (services_->watch) return;
    services_->watch = std::make_unique<ContentWatch>(runtime_.engine(), runtime_.loader(), runtime_.assets(),
                                                      runtime_.options().contentDir);
    runtime_.engine().AddService(services_->watch.get());
}

const ContentWatch* FrontEnd::watch() const {
    return services_->watch.get();
}

void FrontEnd::RegisterLoaders() {
    AssetLoaders::Register();
    RegisterFontLoader();
    AudioSystem::RegisterLoader();
}

Renderer& FrontEnd::renderer() {
    return *services_->renderer;
}

bool FrontEnd::HasWindow() const {
    // Asks the renderer rather than the options, so the answer is false after a fallback to
    // off-screen drawing.
    return services_->renderer && services_->renderer->windowed();
}

bool FrontEnd::PointOf(SceneObject* o, Vec2& at, std::string& why) {
    if (!o || o->IsDestroyed()) {
        why = "no such object";
        return false;
    }
    if (!o->activeInHierarchy()) {
        why = o->Path() + " is hidden";
        return false;
    }
    // Layout comes first because the WasLaidOut test and the rectangle read below depend on its
    // result.
    UiSystem::Layout();
    if (auto* rt = o->GetComponent<RectTransform>(); rt && UiSystem::WasLaidOut(rt)) {
        const Rect& r = rt->screenRect();
        // The middle of the rectangle: x = 100 with w = 40 gives 120.
        at = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return true;
    }
    // Reached also by an object whose RectTransform was not laid out; its collider, if active and
    // enabled, can still give a point.
    if (auto* col = o->GetComponent<Collider2D>(); col && col->IsActiveAndEnabled()) {
        at = ScreenWorld::ToScreen(col->WorldCentre());
        return true;
    }
    why = o->Path() + " is neither a shown UI object nor a collider";
    return false;
}

DriverHooks FrontEnd::Hooks() {
    DriverHooks h;
    h.centreOf = [](SceneObject* o, Vec2& at, std::string& why) { return Input::ScreenCentreOf(o, at, why); };
    h.pointOf = PointOf;
    h.press = [](Vec2 at) { Input::InjectPress(at); };
    h.move = [](Vec2 at) { Input::InjectMove(at); };
    h.release = [] { Input::InjectRelease(); };
    h.type = [](const std::string& text) { Input::InjectText(text); };
    h.back = [] { Input::InjectKey(Key::Escape); };
    h.wheel = [](Vec2 at, float notches) {
        // The pointer is moved first so that the notches are injected with it already at the given
        // point.
        Input::InjectMove(at);
        Input::InjectWheel(notches);
    };
    Renderer* r = services_->renderer.get();
    h.screenshot = [r](const std::string& file, std::string& error) { return r->SaveFrame(file, error); };
    h.drawEveryFrame = [r](bool every) { r->SetDrawEveryFrame(every); };
    h.drawNextFrame = [r] { r->DrawNextFrame(); };
    AudioSystem* a = services_->audio.get();
    // Without audio the hook is still installed and reports an empty JSON object.
    h.audioJson = [a] { return a ? a->RecordingJson() : std::string("{}"); };
    ads::SimulatedAds* sim = services_->ads.get();
    h.adsJson = [sim] { return sim->ReportJson(); };
    // Only a recording sheet can tell what was shared. With the device's sheet the cast gives null
    // and the hook stays empty, which ScriptRun::Need can report as missing.
    if (auto* rec = dynamic_cast<RecordingShareSheet*>(services_->share.get()))
        h.sharesJson = [rec] { return rec->Json(); };
    if (auto* rec = dynamic_cast<RecordingClipboard*>(services_->clipboard.get()))
        h.clipboardJson = [rec] { return rec->Json(); };
    h.key = [](Key key) { Input::InjectKey(key); };
    return h;
}

void FrontEnd::TellPlayer(const std::string& message, bool screen) {
    // Written before the message box, which blocks until the player closes it.
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
    if (screen) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmora", message.c_str(), nullptr);
}

// The demo played headless when no window can be opened: a walk through one whole contest.
int FrontEnd::RunDemo(const RuntimeOptions& options) {
    std::filesystem::path frames = std::filesystem::temp_directory_path() / "velmora-demo";
    std::error_code ec;
    // A folder left by an earlier demo is no error here, and the error_code keeps a failure from
    // throwing.
    std::filesystem::create_directories(frames, ec);
    std::filesystem::path script = options.contentDir / "demo" / "demo.script";
    std::ifstream in(script);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    // A file that could not be opened leaves the stream in a failed state and is caught before
    // parsing; error is then still empty and the message names only the path.
    if (!in || !ParseScript(text.str(), commands, error)) {
        std::fprintf(stderr, "velmora: cannot run the demo script %s %s\n", script.string().c_str(),
                     error.c_str());
        return 1;
    }
    // Screenshots of the demo go to the frames folder.
    for (auto& c : commands) {
        // The name is changed in place, so a relative shot.png ends up as velmora-demo/shot.png in
        // the temporary directory. Commands for which OutputFile gives null are left alone.
        if (std::string* file = c.OutputFile()) *file = (frames / *file).string();
    }
    // The demo starts from an empty data folder: another demo playing in it is left alone.
    DataFolderLock demo;
    // The lock is taken on the frames folder, and the data folder inside it is cleared only once
    // the lock is held; the other way round could delete the store of a running demo. Declared
    // before runtime, the lock object is also destroyed after it.
    if (!demo.Acquire(frames, error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    RuntimeOptions o = options;
    o.dataDir = frames / "data";
    std::filesystem::remove_all(o.dataDir, ec);
    Runtime runtime(o);
    if (!runtime.Start(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    // Declared after runtime so that it is destroyed first: its destructor still needs the engine.
    FrontEnd front(runtime, false);
    Driver driver(runtime, front.Hooks(), std::cout);
    int code = driver.Run(commands, 0, error);
    if (code != 0)
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
    else
        std::printf("velmora: demo frames saved in %s\n", frames.string().c_str());
    // Saves even when the script failed, so both problems are told. A failed save turns a
    // successful run into exit code 1.
    if (!runtime.FinalSave(error)) {
        TellPlayer(error, false);
        code = 1;
    }
    return code;
}

}  // namespace vel
