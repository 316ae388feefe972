/*
 * Drags a scene object with the pointer and switches the canvas's canDraw on for the length of the
 * hold. OnPress records the grip and OnUpdate applies it each frame. Release, app pause and a
 * pointer found no longer held all end in Let, which keeps pressed and canDraw in step.
 */
#include "game/makeup/DrDraggingScriptagger.h"

#include "game/makeup/Scratch.h"
#include "platform/input/Input.h"

namespace vel::game {

void DrDraggingScriptagger::Describe(Schema<DrDraggingScriptagger>& s) {
    s.Field("scratch", &DrDraggingScriptagger::scratch)
        .Field("pressed", &DrDraggingScriptagger::pressed)
        .Field("startPosX", &DrDraggingScriptagger::startPosX)
        .Field("startPosY", &DrDraggingScriptagger::startPosY);
}
VEL_REGISTER(DrDraggingScriptagger);

void DrDraggingScriptagger::OnPress() {
    if (!Input::PointerDown()) return;
    const Vec2 pointer = Input::PointerWorld();
    const Vec3 at = object()->localPosition();
    // Keeping this offset stops the object from jumping to the pointer: pressed at x 5 with the
    // object at 3 it is 2, and a pointer at 6 then puts the object at 4.
    startPosX = pointer.x - at.x;
    startPosY = pointer.y - at.y;
    pressed = true;
    if (scratch) scratch->canDraw = true;
}

void DrDraggingScriptagger::OnRelease() {
    Let();
}

void DrDraggingScriptagger::OnUpdate() {
    if (!pressed) return;
    // A release the object never heard of ends the hold as a release would.
    if (!Input::PointerHeld()) {
        Let();
        return;
    }
    const Vec2 pointer = Input::PointerWorld();
    object()->SetLocalPosition({pointer.x - startPosX, pointer.y - startPosY, 0});
}

void DrDraggingScriptagger::OnAppPause(bool paused) {
    if (paused && pressed) Let();
}

void DrDraggingScriptagger::Let() {
    pressed = false;
    if (scratch) scratch->canDraw = false;
}

void DrDraggingScriptagger::Inspect(StateReport& out) const {
    out.Set("pressed", pressed);
}

}  // namespace vel::game
