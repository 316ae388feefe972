#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace vel {

class InputLayer;

// The engine service that turns pointer and keyboard input into UI events and collider presses.
//
// Step 1 (PlatformEvents): takes the window's input events (in a window) and the injected ones, and
// updates the pointer state. Step 3 (Input): dispatches each event in order, to the interface layer
// first (see InputLayer; the UI toolkit installs one). A press the layer does not take goes to the
// first collider under the pointer (in the world, through the main camera): every component on that
// object gets OnPress, and OnRelease when the pointer is released, wherever it is.
class InputSystem : public EngineService {
  public:
    // In a window, it reads the input events from SDL's queue (mouse, and touch as SDL turns it into
    // mouse events, and keyboard), leaving other events for whoever reads the rest.
    explicit InputSystem(bool window = false);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current engine's input system, if it has one.
    static InputSystem* Current();

    // The interface over the world that sees every event first; the system owns it.
    void SetLayer(std::unique_ptr<InputLayer> layer);
    InputLayer* layer() const { return layer_.get(); }
    // Hands the layer over (to one that wraps it).
    std::unique_ptr<InputLayer> TakeLayer();

    // For a front end that reads SDL's queue itself: hands one event over (others are ignored).
    void HandleSdlEvent(const SDL_Event& e);

    void PlatformEvents() override;
    void Input() override;

  private:
    void PollWindow();
    void Dispatch(const InputEvent& e);
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    void Wheel(Vec2 at, float notches);
    void UpdateTextInput();

    std::unique_ptr<InputLayer> layer_;
    bool window_;
    bool textInput_ = false;
    Rect textAt_;  // where the device was last told the edited text is (the web's keyboard follows it)
    // The shown text fields, and their corners as the device was last told them (the web build's).
    std::vector<Rect> textFields_;
    std::vector<float> fieldCorners_, shownCorners_;
    std::vector<InputEvent> frame_;

    // The press in progress.
    bool pressed_ = false;
    bool overLayer_ = false;
    Ref<SceneObject> collider_;
    Vec2 lastPos_;
};

}  // namespace vel
