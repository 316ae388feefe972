/*
 * Converts between a scroll bar's value and the place of its handle. A press or drag goes through
 * MoveTo, which turns the pointer into a value, and SetValue, which stores it and raises the
 * event. BeforeLayout then derives the handle's anchors from value and size, so direct writes to
 * those fields also show at the next layout.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/ui/RectTransform.h"

namespace vel {

VEL_REGISTER(Scrollbar);

void Scrollbar::Describe(Schema<Scrollbar>& s) {
    s.Field("handleRect", &Scrollbar::handleRect)
        .Enum("direction", &Scrollbar::direction,
              {{"LeftToRight", ScrollDirection::LeftToRight},
               {"RightToLeft", ScrollDirection::RightToLeft},
               {"BottomToTop", ScrollDirection::BottomToTop},
               {"TopToBottom", ScrollDirection::TopToBottom}})
        .Field("value", &Scrollbar::value)
        .Field("size", &Scrollbar::size)
        .Field("interactable", &Scrollbar::interactable)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Op("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValue(float v) {
    v = Clamp01(v);
    // Compared after clamping, so pushing past an end raises no further events.
    if (v == value) return;
    value = v;
    onValueChanged.Invoke();
}

void Scrollbar::BeforeLayout() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float sz = Clamp01(size);
    float v = Clamp01(value);
    if (reversed()) v = 1 - v;
    // The handle's low edge travels over the free part of the bar: size 0.2 and value 0.75 give
    // 0.6 to 0.8.
    float lo = v * (1 - sz), hi = lo + sz;
    if (vertical()) {
        h->anchorMin = {0, lo};
        h->anchorMax = {1, hi};
    } else {
        h->anchorMin = {lo, 0};
        h->anchorMax = {hi, 1};
    }
    h->anchoredPosition = {0, 0};
    h->sizeDelta = {0, 0};
}

void Scrollbar::MoveTo(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!interactable || !rt) return;
    const Rect& r = rt->screenRect();
    float sz = Clamp01(size);
    // A handle filling the bar has nowhere to go, and the division below would be by zero.
    if (sz >= 1) return;
    // Fraction along the bar from its low end (left, or bottom: screen y grows downwards).
    float t =
        vertical() ? (r.h > 0 ? 1 - (screen.y - r.y) / r.h : 0) : (r.w > 0 ? (screen.x - r.x) / r.w : 0);
    // Centres the handle on the pointer, the inverse of BeforeLayout: t 0.7 with size 0.2 gives
    // 0.6 / 0.8 = 0.75.
    float v = Clamp01((t - sz * 0.5f) / (1 - sz));
    SetValue(reversed() ? 1 - v : v);
}

void Scrollbar::Inspect(StateReport& out) const {
    out.Set("value", StateReport::Value(std::in_place_type<double>, value));
    out.Set("size", StateReport::Value(std::in_place_type<double>, size));
}

}  // namespace vel
