#pragma once

#include <memory>

#include "platform/headless/Driver.h"
#include "platform/headless/Runtime.h"
#include "platform/render/Renderer.h"

namespace vel {

class ContentWatch;

// The device services of a run — drawing, input, audio — installed into a Runtime's engine, in a
// window or headless, and the hooks the headless runner drives them through.
class FrontEnd {
  public:
    FrontEnd(Runtime& runtime, bool window);
    // In a window opened with these options (or off-screen when `window.window` is false or no window
    // opens). `verbose` lets the sound library's own messages through.
    FrontEnd(Runtime& runtime, const RendererOptions& window, bool verbose = false);
    ~FrontEnd();

    DriverHooks Hooks();
    bool HasWindow() const;

    // Asset loaders for pictures, fonts and sounds (also used by the content check, which runs no
    // services).
    static void RegisterLoaders();

    // The game in a window until the player closes it. Where no display can be opened, says so in one
    // line and plays the demo script headless, saving its frames to a folder it names.
    // `verbose` lets the sound library's messages through and logs the frame rate now and then.
    static int RunWindow(const RuntimeOptions& options, bool verbose = false);
    // The demo script of the content folder, headless, its frames saved to a folder it names.
    static int RunDemo(const RuntimeOptions& options);

    Renderer& renderer();

    // Builds the scene on screen again whenever a scene, template or picture file of the content folder
    // changes (see ContentWatch); a change that brings a problem is told in the notice band instead.
    void WatchContent();
    // The watch, once WatchContent started it; null before.
    const ContentWatch* watch() const;

    // Where an object is on screen for a pointer moved onto it: its UI rectangle's centre, else its
    // collider's, whatever lies on top; false with why when it is hidden or neither.
    static bool PointOf(SceneObject* object, Vec2& at, std::string& whyNot);

    // A problem the player must know of before the game goes away: on standard error, and in a
    // message box when there is a screen.
    static void TellPlayer(const std::string& message, bool screen);

  private:
    struct Services;  // the renderer, the input system and the audio system
    Runtime& runtime_;
    std::unique_ptr<Services> services_;
};

}  // namespace vel
