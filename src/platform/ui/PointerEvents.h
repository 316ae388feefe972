#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace vel {

// Pointer-down and pointer-up events of a UI object, bound to operations in the scene or listened to
// at run time. The pointer-up goes to the object that took the press, wherever the pointer is released.
// A drag that starts on the object stays with it (a scroll view around it does not scroll).
class PointerEvents : public Component, public PointerHandler {
  public:
    static void Describe(Schema<PointerEvents>& s);

    Event onPointerDown;
    Event onPointerUp;

    unsigned HandledPointerEvents() const override { return kDown | kUp | kDrag; }
    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace vel
