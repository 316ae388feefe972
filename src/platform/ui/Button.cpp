/*
 * Turns pointer events into a press and hover state, a tint and onClick calls. The pointer
 * handlers update two flags and run BeforeLayout at once, which picks one colour and writes it to
 * the target graphic's stateTint. Pointer clicks, BackKey and the Click operation all pass through
 * Click, which checks that the button may fire.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"

namespace vel {

VEL_REGISTER(Button);

void Button::Describe(Schema<Button>& s) {
    s.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("targetGraphic", &Button::targetGraphic)
        .Op("Click", &Button::Click);
}

Graphic* Button::Target() const {
    if (UiImage* t = targetGraphic.get()) return t;
    return object() ? object()->GetComponent<Graphic>() : nullptr;
}

void Button::Click() {
    if (IsActiveAndEnabled() && interactable) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) pressed_ = true;
    BeforeLayout();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    BeforeLayout();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    BeforeLayout();
}

void Button::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    BeforeLayout();
}

// The look for the current state; also run by the layout, so a change of interactable shows.
void Button::BeforeLayout() {
    // The first match wins, so a disabled button keeps disabledColor even while held, and a held
    // one shows pressedColor even while hovered.
    if (Graphic* g = Target())
        g->stateTint = !interactable ? disabledColor
                       : pressed_    ? pressedColor
                       : hovered_    ? highlightedColor
                                     : normalColor;
}

void Button::OnDisable() {
    // Cleared here because a release or exit may not arrive while disabled; a stale flag would
    // tint the button when it is shown again.
    pressed_ = hovered_ = false;
    if (Graphic* g = Target()) g->stateTint = normalColor;
}

void Button::Inspect(StateReport& out) const {
    out.Set("interactable", interactable);
    out.Set("pressed", pressed_);
    out.Set("hovered", hovered_);
}

}  // namespace vel
