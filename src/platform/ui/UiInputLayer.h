#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputLayer.h"

namespace vel {

struct PointerEventData;

// Pointer and keyboard events for UI controls. The topmost shown UI graphic under the pointer that
// takes the pointer (raycastTarget) decides where a press goes: the nearest object from it upwards
// with a component that handles presses (a button, a field, pointer events...). The release goes to
// the same object; a click follows when the release is over the same control. Once the pointer has
// moved dragThreshold pixels, the nearest drag handler (a scroll view, a scroll bar...) gets the drag,
// and a pressed control that is not that handler gets its release without a click. The wheel goes to
// the nearest scroll handler under the pointer. The nearest hover handler under the pointer is told when
// the pointer comes over it and leaves it. Typed text and keys go to the focused input field.
class UiInputLayer : public InputLayer {
  public:
    float dragThreshold = 10;  // pixels

    void Layout() override;
    bool Press(Vec2 at) override;
    void Move(Vec2 at) override;
    void Release(Vec2 at) override;
    void Wheel(Vec2 at, float notches) override;
    void Text(const std::string& text) override;
    bool KeyPress(Key key) override;
    bool WantsText() const override;
    bool TextArea(Rect& screen) const override;
    void TextFields(std::vector<Rect>& screen) const override;
    Target CentreOf(SceneObject* object, Vec2& out, std::string& whyNot) override;
    SceneObject* ObjectAt(Vec2 screen) override;

  private:
    PointerEventData Data(Vec2 at) const;
    void Hover(Vec2 at);
    static SceneObject* HandlerFor(SceneObject* from, unsigned kind);
    template <class F>
    static void Send(SceneObject* target, unsigned kind, F&& call);

    // The press in progress.
    bool pressed_ = false;
    Ref<SceneObject> press_;  // took the press (and gets the release)
    Ref<SceneObject> drag_;   // would take a drag
    Ref<SceneObject> hover_;  // the control under the pointer
    bool dragging_ = false;
    bool clickable_ = false;
    Vec2 pressPos_, lastPos_;
};

}  // namespace vel
