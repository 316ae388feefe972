// The game in a desktop window: its place, its frame pacing, and the keys that belong to the window.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"
#include "platform/input/Input.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GameWindow.h"
#include "platform/render/WindowLook.h"

namespace vel {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// F11 and Alt+Enter belong to the window, not to the game: they are taken out of SDL's queue as they
// arrive, so neither reaches a text field as a Return.
int TakeWindowKeys(void* toggle, SDL_Event* e) {
    if (e->type != SDL_KEYDOWN) return 1;
    const SDL_Keycode k = e->key.keysym.sym;
    const bool alt = e->key.keysym.mod & KMOD_ALT;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        if (!e->key.repeat) *static_cast<bool*>(toggle) = true;
        return 0;
    }
    return 1;
}

int RefreshRate(SDL_Window* w) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(w);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

}  // namespace

int FrontEnd::RunWindow(const RuntimeOptions& options, bool verbose) {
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
        TellPlayer(error, true);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    std::vector<std::string> problems;
    const WindowLook look = WindowLook::Read(o.contentDir, problems);
    for (const auto& p : problems) Log::Error(p);
    GameWindow place(runtime.options().dataDir / "window.json");
    RendererOptions ro{.window = true};
    ro.letterbox = look.backdrop;
    place.Plan(ro);
    FrontEnd front(runtime, ro, verbose);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the renderer holds its own start of the subsystem
    if (!front.HasWindow()) {
        std::printf("velmora: no window could be opened; playing the demo headless instead\n");
        return RunDemo(options);
    }
    if (o.watch) front.WatchContent();
    if (!runtime.LoadFirstScene(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    Engine& engine = runtime.engine();
    Renderer& renderer = front.renderer();
    // The first frame is drawn before the window is shown, so the player never sees it empty.
    engine.Step(1.0 / FramePacer::kDefaultRefresh);
    place.Show(renderer, Seconds(Clock::now()));
    if (!look.icon.empty() && !place.SetIcon(look.icon, error)) Log::Error("window icon: " + error);

    FramePacer pacer(renderer.vsync(), RefreshRate(renderer.window()));
    bool toggle = false;
    SDL_SetEventFilter(&TakeWindowKeys, &toggle);
    auto last = Clock::now();
    auto reportFrom = last;
    int reportFrames = 0;
    bool quit = false;
    while (!quit && !engine.QuitRequested()) {
        // Window and app events; input events stay in SDL's queue for the input system.
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) quit = true;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
            // Out of sight the game pauses, as an app does in the background.
            if (place.OnEvent(e)) {
                engine.QueuePause(place.outOfSight());
                renderer.SetDrawing(!place.outOfSight());
                if (verbose)
                    Log::Info(place.outOfSight() ? "window: out of sight; the game pauses"
                                                 : "window: shown again; the game resumes");
            }
            // The window will not hear of a button let go while it has no focus: a held pointer is let
            // go now, so that nothing it holds (a make-up tool) stays held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Input::PointerHeld()) Input::InjectRelease();
            // The mouse leaving the window leaves every button: no hover look stays behind.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !Input::PointerHeld()) Input::InjectMove({-1, -1});
        }
        if (toggle) {
            toggle = false;
            place.ToggleFullscreen();
        }
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (a debugger, a dragged window) counts as one short frame, not a leap in time;
        // while paused out of sight no game time passes.
        engine.Step(place.outOfSight() ? 0.0 : std::min(dt, 0.1));
        place.Update(Seconds(Clock::now()));
        ++reportFrames;
        if (verbose && now - reportFrom >= std::chrono::seconds(2)) {
            const double span = std::chrono::duration<double>(now - reportFrom).count();
            char line[96];
            std::snprintf(line, sizeof line, "window: %.1f frames a second%s", reportFrames / span,
                          place.outOfSight() ? " (out of sight)" : "");
            Log::Info(line);
            reportFrom = now;
            reportFrames = 0;
        }
        // Waiting out of sight ends early when an event arrives (the window is shown again).
        const double wake = pacer.Next(Seconds(Clock::now()), place.outOfSight());
        const double wait = wake - Seconds(Clock::now());
        if (wait <= 0) continue;
        if (place.outOfSight())
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    SDL_SetEventFilter(nullptr, nullptr);
    place.Save();
    if (!runtime.FinalSave(error)) {
        TellPlayer(error, true);
        return 1;
    }
    return 0;
}

}  // namespace vel
