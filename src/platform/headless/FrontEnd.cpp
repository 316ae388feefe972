#include "platform/headless/FrontEnd.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/io/AssetLoaders.h"
#include "platform/io/Files.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiInstall.h"

namespace vel {

struct FrontEnd::Services {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AudioSystem> audio;
};

FrontEnd::FrontEnd(Runtime& runtime, bool window)
    : runtime_(runtime), services_(std::make_unique<Services>()) {
    RegisterLoaders();
    Files::SetDataFolder(runtime.options().dataDir);
    Input::Reset();
    Engine& engine = runtime.engine();
    std::string error;
    RendererOptions ro;
    ro.window = window;
    services_->renderer = std::make_unique<Renderer>(ro);
    if (!services_->renderer->Open(error) && window) {
        Log::Error("no window: " + error + "; drawing off-screen");
        ro.window = false;
        services_->renderer = std::make_unique<Renderer>(ro);
        services_->renderer->Open(error);
    }
    window = services_->renderer->windowed();
    InstallUiPass(*services_->renderer);
    services_->input = std::make_unique<InputSystem>(window);
    InstallUiInput(*services_->input);
    services_->audio = AudioSystem::Install(engine, window);
    // Input first: the renderer draws what the frame's input and updates produced.
    engine.AddService(services_->input.get());
    engine.AddService(services_->renderer.get());
}

FrontEnd::~FrontEnd() {
    Engine& engine = runtime_.engine();
    // The scene goes before the services that its components talk to.
    engine.ClearScene();
    engine.RemoveService(services_->input.get());
    engine.RemoveService(services_->renderer.get());
    if (services_->audio) engine.RemoveService(services_->audio.get());
}

void FrontEnd::RegisterLoaders() {
    AssetLoaders::Register();
    RegisterFontLoader();
    AudioSystem::RegisterLoader();
}

bool FrontEnd::HasWindow() const {
    return services_->renderer && services_->renderer->windowed();
}

DriverHooks FrontEnd::Hooks() {
    DriverHooks h;
    h.centreOf = [](SceneObject* o, Vec2& at, std::string& why) { return Input::ScreenCentreOf(o, at, why); };
    h.press = [](Vec2 at) { Input::InjectPress(at); };
    h.move = [](Vec2 at) { Input::InjectMove(at); };
    h.release = [] { Input::InjectRelease(); };
    h.type = [](const std::string& text) { Input::InjectText(text); };
    Renderer* r = services_->renderer.get();
    h.screenshot = [r](const std::string& file, std::string& error) { return r->SaveFrame(file, error); };
    AudioSystem* a = services_->audio.get();
    h.audioJson = [a] { return a ? a->RecordingJson() : std::string("{}"); };
    return h;
}

namespace {

// The demo played headless when no window can be opened: a walk through the opening screens.
int RunDemo(const RuntimeOptions& options) {
    std::filesystem::path frames = std::filesystem::temp_directory_path() / "velmora-demo";
    std::error_code ec;
    std::filesystem::create_directories(frames, ec);
    std::filesystem::path script = options.contentDir / "demo" / "demo.script";
    std::ifstream in(script);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!in || !ParseScript(text.str(), commands, error)) {
        std::fprintf(stderr, "velmora: cannot run the demo script %s %s\n", script.string().c_str(),
                     error.c_str());
        return 1;
    }
    // Screenshots of the demo go to the frames folder.
    for (auto& c : commands) {
        if (std::string* file = c.OutputFile()) *file = (frames / *file).string();
    }
    RuntimeOptions o = options;
    o.dataDir = frames / "data";
    std::filesystem::remove_all(o.dataDir, ec);
    Runtime runtime(o);
    if (!runtime.Start(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    FrontEnd front(runtime, false);
    Driver driver(runtime, front.Hooks(), std::cout);
    int code = driver.Run(commands, 0, error);
    if (code != 0)
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
    else
        std::printf("velmora: demo frames saved in %s\n", frames.string().c_str());
    return code;
}

}  // namespace

int FrontEnd::RunWindow(const RuntimeOptions& options) {
    bool display = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() > 0;
    // SDL falls back to drivers that show nothing when there is no screen.
    std::string driver = display && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") display = false;
    if (!display) {
        std::printf("velmora: no display could be opened; playing the demo headless instead\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return RunDemo(options);
    }
    RuntimeOptions o = options;
    o.headless = false;
    Runtime runtime(o);
    std::string error;
    if (!runtime.Start(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    FrontEnd front(runtime, true);
    if (!front.HasWindow()) {
        std::printf("velmora: no window could be opened; playing the demo headless instead\n");
        return RunDemo(options);
    }
    if (!runtime.LoadFirstScene(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    Engine& engine = runtime.engine();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool quit = false;
    while (!quit && !engine.QuitRequested()) {
        // Window and app events; input events stay in SDL's queue for the input system.
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) quit = true;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.QueuePause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.QueuePause(false);
        }
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (a debugger, a dragged window) counts as one short frame, not a leap in time.
        engine.Step(dt > 0.1 ? 0.1 : dt);
    }
    return 0;
}

}  // namespace vel
