#pragma once

#include "platform/core/Math.h"

namespace vel {

// What the input system tells a UI control about the pointer. Positions are screen pixels (origin at
// the top-left corner, y down), as everywhere on screen.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;        // movement since the previous event
    float scroll = 0;  // wheel notches, positive away from the player (scroll up)
};

// Implemented by UI components that take pointer events. The input system sends each kind of event to
// the nearest object, from the one under the pointer up to its canvas, with a component that handles
// that kind, and to every such component on that object.
class PointerHandler {
  public:
    enum Kind : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8, kScroll = 16, kHover = 32 };

    virtual ~PointerHandler() = default;
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Press and release over the same control.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    // The pointer came over the control, or left it (a mouse; touches only pass over while pressed).
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
};

}  // namespace vel
