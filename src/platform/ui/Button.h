#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiLayoutHook.h"

namespace vel {

class Graphic;
class UiImage;

// A button: a click (press and release over the same button) calls onClick — its scene bindings, then
// the listeners added at run time. While pressed its graphic is tinted pressedColor, while the mouse is
// over it highlightedColor; when not interactable, disabledColor, and it ignores the pointer (but still
// hides what lies below it).
class Button : public Component, public PointerHandler, public UiLayoutHook {
  public:
    static void Describe(Schema<Button>& s);

    Event onClick;
    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    Ref<UiImage> targetGraphic;  // none: the graphic on the button's own object

    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    void SetInteractable(bool on) { interactable = on; }
    // Calls onClick as a click would, when the button is shown and interactable.
    void Click();

    unsigned HandledPointerEvents() const override { return kDown | kUp | kClick | kHover; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void BeforeLayout() override;
    void OnDisable() override;
    void Inspect(StateReport& out) const override;

  private:
    Graphic* Target() const;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace vel
