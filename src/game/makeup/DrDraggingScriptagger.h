#pragma once

#include "platform/core/Component.h"

namespace vel::game {

class Scratch;

// The world dragger: a scene object with a collider that follows the pointer while it is held, and
// has the canvas paint (at the canvas's own target) for as long. It tests no face area and clears no
// pieces; the next release of a make-up tool clears them.
class DrDraggingScriptagger : public Component {
  public:
    static void Describe(Schema<DrDraggingScriptagger>& s);

    Ref<Scratch> scratch;
    bool pressed = false;
    float startPosX = 0, startPosY = 0;  // pointer minus the object's local position, world units

    void OnPress() override;
    void OnRelease() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

    void Inspect(StateReport& out) const override;

  private:
    void Let();
};

}  // namespace vel::game
