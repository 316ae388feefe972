// The game in a phone's (or any) browser: one game frame per browser frame, the canvas filling the page
// at its real pixels, the page hidden as the app in the background, and the data folder kept in the
// browser's storage (the page's script mounts it and copies it there, velmoraSync).

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"
#include "platform/input/Input.h"
#include "platform/render/WindowLook.h"

// The page's functions (src/app/web/velmora-library.js).
extern "C" {
int velmora_page_width();
int velmora_page_height();
void velmora_sync();
void velmora_started();
void velmora_leave();
void velmora_backdrop(int r, int g, int b);
void velmora_problem(const char* text);
}

namespace vel {

namespace {

// Seconds between copies of the data folder when nothing asked for one (a deleted look, say).
constexpr double kSyncEvery = 2.0;
constexpr size_t kKeptFrames = 2048;
// A stall longer than this (the tab throttled) counts as one short frame, not a leap in time.
constexpr double kLongestFrame = 0.1;

struct WebGame {
    explicit WebGame(const RuntimeOptions& o) : runtime(o) {}
    Runtime runtime;
    std::unique_ptr<FrontEnd> front;
    double last = 0;
    double syncedAt = 0;
    uint64_t writes = 0;
    bool hidden = false;
    // How long the last frames took to run, in milliseconds (the benchmark reads them).
    std::vector<double> stepMs;

    void Sync(double now) {
        writes = runtime.prefs().Writes();
        syncedAt = now;
        velmora_sync();
    }

    void Frame() {
        Engine& engine = runtime.engine();
        Renderer& renderer = front->renderer();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                renderer.Represent();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Input::PointerHeld()) Input::InjectRelease();
        }
        // The page's own closing ends the game, not SDL's quit.
        SDL_FlushEvent(SDL_QUIT);
        const double now = emscripten_get_now() / 1000.0;
        const double dt = std::clamp(now - last, 0.0, kLongestFrame);
        last = now;
        engine.Step(hidden ? 0.0 : dt);
        if (stepMs.size() >= kKeptFrames) stepMs.erase(stepMs.begin(), stepMs.begin() + kKeptFrames / 2);
        stepMs.push_back(emscripten_get_now() - now * 1000.0);
        if (runtime.prefs().Writes() != writes || now - syncedAt >= kSyncEvery) Sync(now);
        // The game's exit: saved, copied, and the page takes the player away (it cannot close itself).
        if (engine.QuitRequested()) {
            std::string error;
            if (!runtime.FinalSave(error)) Log::Error(error);
            Sync(now);
            emscripten_cancel_main_loop();
            velmora_leave();
        }
    }

    // The page hidden (another app, another tab, the screen off) is the app going to the background.
    void SetHidden(bool h) {
        if (h == hidden) return;
        hidden = h;
        runtime.engine().QueuePause(h);
        front->renderer().SetDrawing(!h);
        if (h) {
            // Nothing may be lost if the page is never shown again.
            std::string error;
            if (!runtime.FinalSave(error)) Log::Error(error);
            Sync(emscripten_get_now() / 1000.0);
        }
    }
};

WebGame* gGame = nullptr;  // the page's one game, for the benchmark's probe

void Frame(void* game) {
    static_cast<WebGame*>(game)->Frame();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* game) {
    static_cast<WebGame*>(game)->SetHidden(e->hidden);
    return EM_FALSE;
}

}  // namespace

int FrontEnd::RunWindow(const RuntimeOptions& options, bool verbose) {
    RuntimeOptions o = options;
    o.headless = false;
    // The game lives as long as the page.
    auto* game = new WebGame(o);
    gGame = game;
    std::string error;
    if (!game->runtime.Start(error)) {
        // Said on the page's own screen, where the loading screen was.
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        velmora_problem(error.c_str());
        return 1;
    }
    std::vector<std::string> problems;
    const WindowLook look = WindowLook::Read(o.contentDir, problems);
    for (const auto& p : problems) Log::Error(p);
    velmora_backdrop(Color::Byte(look.backdrop.r), Color::Byte(look.backdrop.g),
                     Color::Byte(look.backdrop.b));
    RendererOptions ro{.window = true};
    ro.letterbox = look.backdrop;
    ro.windowWidth = velmora_page_width();
    ro.windowHeight = velmora_page_height();
    game->front = std::make_unique<FrontEnd>(game->runtime, ro, verbose);
    if (!game->front->HasWindow()) {
        TellPlayer("the game's canvas could not be opened", true);
        return 1;
    }
    if (!game->runtime.LoadFirstScene(error)) {
        TellPlayer(error, true);
        return 1;
    }
    game->last = emscripten_get_now() / 1000.0;
    game->syncedAt = game->last;
    game->runtime.engine().Step(1.0 / 60.0);
    velmora_started();
    emscripten_set_visibilitychange_callback(game, EM_FALSE, &OnVisibility);
    emscripten_set_main_loop_arg(&Frame, game, 0, /*simulate_infinite_loop=*/1);
    return 0;
}

}  // namespace vel

// The milliseconds each frame since the last call took to run, as JSON: [1.2, 0.9, ...].
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe_frames() {
    static std::string text;
    text = "[";
    if (vel::gGame) {
        for (size_t i = 0; i < vel::gGame->stepMs.size(); ++i)
            text += (i ? "," : "") + std::to_string(vel::gGame->stepMs[i]);
        vel::gGame->stepMs.clear();
    }
    text += "]";
    return text.c_str();
}
