#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace vel {

class PointerHandler;
struct PointerEventData;

// The engine service that turns pointer and keyboard input into UI events and collider presses.
//
// Step 1 (PlatformEvents): takes the window's input events (in a window) and the injected ones, and
// updates the pointer state. Step 3 (Input): dispatches each event in order. The topmost shown UI
// graphic under the pointer that takes the pointer (raycastTarget) decides where a press goes: the
// nearest object from it upwards with a component that handles presses (a button, a field, pointer
// events...). The release goes to the same object; a click follows when the release is over the same
// control. Once the pointer has moved dragThreshold pixels, the nearest drag handler (a scroll view,
// a scroll bar...) gets the drag, and a pressed control that is not that handler gets its release
// without a click. The wheel goes to the nearest scroll handler under the pointer. A press over no UI
// graphic goes to the first collider under the pointer (in the world, through the main camera): every
// component on that object gets OnPress, and OnRelease when the pointer is released, wherever it is.
// Typed text and keys go to the focused input field.
class InputSystem : public EngineService {
  public:
    // In a window, it reads the input events from SDL's queue (mouse, and touch as SDL turns it into
    // mouse events, and keyboard), leaving other events for whoever reads the rest.
    explicit InputSystem(bool window = false);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    float dragThreshold = 10;  // pixels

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

    PointerEventData Data(Vec2 at) const;
    static SceneObject* HandlerFor(SceneObject* from, unsigned kind);
    template <class F>
    static void Send(SceneObject* target, unsigned kind, F&& call);

    bool window_;
    bool textInput_ = false;
    std::vector<InputEvent> frame_;

    // The press in progress.
    bool pressed_ = false;
    bool overUi_ = false;
    Ref<SceneObject> press_;  // took the press (and gets the release)
    Ref<SceneObject> drag_;   // would take a drag
    Ref<SceneObject> collider_;
    bool dragging_ = false;
    bool clickable_ = false;
    Vec2 pressPos_, lastPos_;
};

}  // namespace vel
