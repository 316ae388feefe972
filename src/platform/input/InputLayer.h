#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace vel {

class SceneObject;

// The screen-space interface over the world, as the input system sees it. The input system offers it
// every event first, in order; a press it does not take goes to the world's colliders. The UI toolkit
// implements it (ui/UiInputLayer), so that input/ knows nothing of UI controls.
class InputLayer {
  public:
    virtual ~InputLayer() = default;

    // Brings what the pointer can hit up to date with this moment's fields.
    virtual void Layout() = 0;
    // True when the press lands on the interface (anything there that takes the pointer); the
    // release of such a press comes to Release.
    virtual bool Press(Vec2 at) = 0;
    // Every pointer move, pressed or not.
    virtual void Move(Vec2 at) = 0;
    virtual void Release(Vec2 at) = 0;
    virtual void Wheel(Vec2 at, float notches) = 0;
    virtual void Text(const std::string& text) = 0;
    // True when the key was used (by the control being edited, say).
    virtual bool KeyPress(Key key) = 0;
    // Whether a text edit is in progress (the window then turns on text input).
    virtual bool WantsText() const = 0;
    // Where on screen the text being edited is, for a device that shows its keyboard by it.
    virtual bool TextArea(Rect& screen) const {
        (void)screen;
        return false;
    }
    // Where on screen the shown text fields are (a phone's browser opens its keyboard only from the
    // tap itself, so the page must know where a tap starts an edit).
    virtual void TextFields(std::vector<Rect>& screen) const { screen.clear(); }

    // For tap targets (Input::ScreenCentreOf), as of the last layout.
    enum class Target { NotMine, Found, Unreachable };
    // The centre of the visible part of a UI control the object is, or why a tap cannot reach it.
    virtual Target CentreOf(SceneObject* object, Vec2& out, std::string& whyNot) = 0;
    // The UI object that takes the pointer at a screen point, or null.
    virtual SceneObject* ObjectAt(Vec2 screen) = 0;
};

}  // namespace vel
