#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiLayoutHook.h"

namespace vel {

class RectTransform;

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A scroll bar: a handle sliding along the bar's rectangle. `value` (0..1) is the handle's place in
// `direction`: with BottomToTop (the default) 1 is the top, so setting it to 1 scrolls a linked list back
// to its start; `size` (0..1) is the handle's share of the bar, set by a linked scroll view to the
// visible share of its content. Dragging or pressing on the bar moves the handle under the pointer.
// `value` may be set directly or with SetValue (which also calls onValueChanged).
class Scrollbar : public Component, public PointerHandler, public UiLayoutHook {
  public:
    static void Describe(Schema<Scrollbar>& s);

    Ref<RectTransform> handleRect;
    ScrollDirection direction = ScrollDirection::BottomToTop;
    float value = 0;
    float size = 0.2f;
    bool interactable = true;
    Event onValueChanged;

    void SetValue(float v);
    bool vertical() const {
        return direction == ScrollDirection::BottomToTop || direction == ScrollDirection::TopToBottom;
    }
    bool reversed() const {
        return direction == ScrollDirection::RightToLeft || direction == ScrollDirection::TopToBottom;
    }

    unsigned HandledPointerEvents() const override { return kDown | kDrag; }
    void OnPointerDown(const PointerEventData& e) override { MoveTo(e.position); }
    void OnDrag(const PointerEventData& e) override { MoveTo(e.position); }
    // Places the handle for the current value and size.
    void BeforeLayout() override;
    void OnCreate() override { sceneValue_ = value; }
    void Inspect(StateReport& out) const override;
    // Whether the value differs from the one the scene gave it.
    bool ChangedSinceCreated() const { return value != sceneValue_; }

  private:
    void MoveTo(Vec2 screen);
    float sceneValue_ = 0;
};

}  // namespace vel
