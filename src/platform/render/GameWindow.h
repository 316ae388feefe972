#pragma once

#include <filesystem>
#include <string>

#include "platform/io/SettingsFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowPlace.h"

union SDL_Event;

namespace vel {

// The desktop window around the renderer: where it opens, the place it is given back next time, the
// toggle between a window and the whole display, and whether it is minimised or hidden.
//
// The first window is placed by WindowPlace on the main display. The window manager's frame is only
// known once the window is shown, so the first placement uses the frame remembered from the last run
// (or a guess) and is put right as soon as the real frame is known. Where the player moved and sized
// the window is kept in a settings file and given back at the next start while it still fits a
// display.
class GameWindow {
  public:
    explicit GameWindow(std::filesystem::path settingsFile);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Before the renderer opens (the video subsystem started): the window's place, size, smallest size
    // and fullscreen state. The window opens hidden, to be shown with its first frame drawn.
    void Plan(RendererOptions& options);
    // The opened renderer; shows its window with the frame drawn so far.
    void Show(Renderer& renderer, double now);
    // The window's icon from a picture file.
    bool SetIcon(const std::filesystem::path& picture, std::string& error);

    // A window event from SDL's queue; true when the window went from shown to minimised or hidden or
    // back (the game pauses while it is out of sight).
    bool OnEvent(const SDL_Event& e);
    void ToggleFullscreen();
    bool fullscreen() const;
    bool outOfSight() const { return minimised_ || hidden_; }
    // Once a frame: puts the first placement right once the frame is known, and saves changes now and
    // then.
    void Update(double now);
    // Writes the settings (call before the renderer goes).
    void Save();

  private:
    WindowBorders Frame() const;
    void Record();
    void Place(const WindowRect& area);

    SettingsFile settings_;
    Renderer* renderer_ = nullptr;
    WindowRect planned_;  // drawing area asked for
    WindowBorders guessed_;
    bool restored_ = false;  // planned from the settings file
    bool settled_ = false;
    double shownAt_ = 0;
    bool dirty_ = false;
    double savedAt_ = 0;
    bool minimised_ = false, hidden_ = false;
};

}  // namespace vel
