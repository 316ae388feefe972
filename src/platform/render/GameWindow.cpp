/*
 * Carries the desktop window from a planned place to a remembered one. Plan() chooses a place
 * before the window exists, Show() takes the opened renderer, and Update(), called once a frame,
 * corrects the place when the real frame is known. Until that has happened Record() stores
 * nothing, so a provisional place never replaces the saved one. Later moves and resizes reach the
 * settings through Record(), which marks them dirty for Update() to write out.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/AssetLoaders.h"

namespace vel {

namespace {

// The frame of a window manager not yet known: a title bar and thin edges. Erring large keeps the
// whole first window on the screen until the real frame puts it right.
constexpr WindowBorders kGuessedFrame{32, 4, 4, 4};
// How long after showing the window a frame that is still unknown is taken to be none at all.
constexpr double kFrameWait = 1.0;
constexpr double kSaveEvery = 1.0;  // seconds between saves while the player moves the window

// Displays that fail the query or report an empty area are left out. The result is never empty, so
// callers may use front() unchecked.
std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> areas;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    if (areas.empty()) areas.push_back({0, 0, 1080, 1920});
    return areas;
}

}  // namespace

GameWindow::GameWindow(std::filesystem::path settingsFile) : settings_(std::move(settingsFile)) {}

void GameWindow::Plan(RendererOptions& o) {
    std::string error;
    if (!settings_.Load(error)) Log::Error("window settings: " + error + "; starting afresh");
    const auto get = [&](const char* key) { return settings_.Get(key); };
    const auto areas = UsableAreas();
    guessed_ = kGuessedFrame;
    // The remembered frame counts only when its four sides are present and none is negative;
    // otherwise the guess stands.
    if (auto t = get("frameTop"), l = get("frameLeft"), b = get("frameBottom"), r = get("frameRight");
        t && l && b && r && *t >= 0 && *l >= 0 && *b >= 0 && *r >= 0)
        guessed_ = {*t, *l, *b, *r};
    restored_ = false;
    if (auto x = get("x"), y = get("y"), w = get("width"), h = get("height"); x && y && w && h) {
        const WindowRect saved{*x, *y, *w, *h};
        // Tested with the remembered or guessed frame, as the real one is unknown; Update() tests
        // again.
        restored_ = WindowPlace::StillFits(saved, guessed_, areas);
        if (restored_) planned_ = saved;
    }
    if (!restored_) planned_ = WindowPlace::First(areas.front(), guessed_);
    WindowPlace::Minimum(areas.front(), guessed_, o.minWidth, o.minHeight);
    // The window manager puts the frame where a new window asks to be.
    o.windowX = planned_.x - guessed_.left;
    // With a top border of 32, a drawing area planned at y = 100 asks for y = 68.
    o.windowY = planned_.y - guessed_.top;
    o.windowWidth = planned_.w;
    o.windowHeight = planned_.h;
    o.hidden = true;
    o.fullscreen = get("fullscreen").value_or(0) == 1;
}

void GameWindow::Show(Renderer& renderer, double now) {
    // Borrowed, not owned: the renderer must outlive the calls made through this pointer.
    renderer_ = &renderer;
    shownAt_ = now;
    renderer.ShowWindow();
}

bool GameWindow::SetIcon(const std::filesystem::path& picture, std::string& error) {
    if (!renderer_ || !renderer_->window()) return false;
    Image img;
    if (!AssetLoaders::DecodePicture(picture, img, error)) return false;
    // The surface borrows the pixels of `img`, which must stay alive until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowIcon(renderer_->window(), s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
    return true;
}

// A failed query gives default borders, which Update() reads as a frame not known yet.
WindowBorders GameWindow::Frame() const {
    WindowBorders f;
    if (renderer_ && renderer_->window() &&
        SDL_GetWindowBordersSize(renderer_->window(), &f.top, &f.left, &f.bottom, &f.right) != 0)
        return {};
    return f;
}

bool GameWindow::fullscreen() const {
    // SDL's desktop fullscreen flag includes this bit, so the test covers the mode
    // ToggleFullscreen() sets.
    return renderer_ && renderer_->window() &&
           (SDL_GetWindowFlags(renderer_->window()) & SDL_WINDOW_FULLSCREEN);
}

void GameWindow::ToggleFullscreen() {
    if (!renderer_ || !renderer_->window()) return;
    const bool to = !fullscreen();
    if (SDL_SetWindowFullscreen(renderer_->window(), to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("window: cannot change to ") + (to ? "fullscreen: " : "a window: ") +
                   SDL_GetError());
        return;
    }
    // Nothing is stored here; Save() reads the fullscreen state from the window when it writes.
    dirty_ = true;
}

// Needs a renderer with a window. The position is that of the drawing area, so unlike in Plan() no
// border is subtracted.
void GameWindow::Place(const WindowRect& a) {
    SDL_Window* w = renderer_->window();
    SDL_SetWindowSize(w, a.w, a.h);
    SDL_SetWindowPosition(w, a.x, a.y);
}

void GameWindow::Record() {
    if (!settled_ || !renderer_ || !renderer_->window()) return;
    const Uint32 flags = SDL_GetWindowFlags(renderer_->window());
    // In these states the position and size are not the place the player chose for the window, so
    // the last stored place is kept.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    WindowRect a;
    SDL_GetWindowPosition(renderer_->window(), &a.x, &a.y);
    SDL_GetWindowSize(renderer_->window(), &a.w, &a.h);
    const WindowBorders f = Frame();
    settings_.Set("x", a.x);
    settings_.Set("y", a.y);
    settings_.Set("width", a.w);
    settings_.Set("height", a.h);
    // The frame is stored with the place so that the next Plan() can start from it instead of the
    // guess.
    settings_.Set("frameTop", f.top);
    settings_.Set("frameLeft", f.left);
    settings_.Set("frameBottom", f.bottom);
    settings_.Set("frameRight", f.right);
    dirty_ = true;
}

bool GameWindow::OnEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    // Compared at the end because two flags make up the state: hiding a window that is already
    // minimised changes a flag but returns false.
    const bool wasOut = outOfSight();
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
            Record();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Record();
            if (renderer_) renderer_->Represent();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (renderer_) renderer_->Represent();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // Maximising counts as coming back too, as a minimised window may return straight to that
        // state.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        default:
            break;
    }
    return outOfSight() != wasOut;
}

void GameWindow::Update(double now) {
    if (renderer_ && !settled_) {
        const WindowBorders f = Frame();
        // An empty frame means either not known yet or none at all. A window shown at 10.0 that
        // still reports none at 11.0 is taken to have none.
        if (f != WindowBorders{} || now - shownAt_ >= kFrameWait) {
            // Set before Record() below, which would otherwise return without storing. It also
            // makes this correction happen once.
            settled_ = true;
            const auto areas = UsableAreas();
            int minW = 0, minH = 0;
            WindowPlace::Minimum(areas.front(), f, minW, minH);
            // The smallest size was planned with the provisional frame too, so it is worked out
            // again.
            SDL_SetWindowMinimumSize(renderer_->window(), minW, minH);
            // A fullscreen window is left alone, and since it is settled now, leaving fullscreen
            // later does not bring the correction back.
            if (!fullscreen()) {
                // The real frame may differ from the one the window was planned with.
                const WindowRect want = restored_ && WindowPlace::StillFits(planned_, f, areas)
                                            ? planned_
                                            : WindowPlace::First(areas.front(), f);
                WindowRect now_;
                SDL_GetWindowPosition(renderer_->window(), &now_.x, &now_.y);
                SDL_GetWindowSize(renderer_->window(), &now_.w, &now_.h);
                if (now_ != want) Place(want);
                // Runs even when the window was already in place, so the real frame gets stored.
                Record();
            }
        }
    }
    // Changes in quick succession share a write: after a save at 20.0, moves at 20.2 and 20.7 are
    // written by the first update from 21.0 on.
    if (dirty_ && now - savedAt_ >= kSaveEvery) {
        savedAt_ = now;
        Save();
    }
}

void GameWindow::Save() {
    // Reads the live window, hence the call before the renderer goes; with no renderer the stored
    // value stays.
    if (renderer_) settings_.Set("fullscreen", fullscreen() ? 1 : 0);
    std::string error;
    if (!settings_.Save(error)) Log::Error("window settings: " + error);
    // Cleared even when saving failed, so a lasting failure is logged once per change and not
    // every second.
    dirty_ = false;
}

}  // namespace vel
