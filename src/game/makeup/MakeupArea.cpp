/*
 * Turns a press and release on a face area into a tap that puts the chosen tool's shade on.
 */
#include "game/makeup/MakeupArea.h"

#include "game/makeup/DraggingUIElement.h"
#include "platform/input/Input.h"

namespace vel::game {

namespace {}  // namespace

void MakeupArea::Describe(Schema<MakeupArea>& /*s*/) {}
VEL_REGISTER(MakeupArea);

void MakeupArea::OnPress() {
    pressed_ = true;
    pressedAt_ = Input::PointerScreen();
}

void MakeupArea::OnRelease() {
    if (!pressed_) return;
    pressed_ = false;
    // A release exactly 24 units from the press still counts as a tap; only the two end points are
    // measured.
    if ((Input::PointerScreen() - pressedAt_).Length() > kTapSlop) return;
    DraggingUIElement* tool = DraggingUIElement::chosen.get();
    if (tool && tool->object()->activeInHierarchy() && tool->ApplyByTap(*object())) ++applied_;
}

void MakeupArea::Inspect(StateReport& out) const {
    out.Set("tapApplied", static_cast<double>(applied_));
}

}  // namespace vel::game
