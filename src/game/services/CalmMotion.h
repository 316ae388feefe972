#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// The player's calm-motion setting: stored as 1 (calm) or 0 (motion as usual); until the player sets
// it (or for a value the game never writes) the device's own preference for reduced motion decides.
bool CalmMotionWanted();
// Hands the setting to the engine, which the glides and decorations read.
void ApplyCalmMotion();

// The calm-motion switch, a round button beside the sound switches: `ban` crosses it out while the
// game moves calmly. Pressing it turns calm motion on or off, stores the choice and applies it at once.
class MotionSwitch : public Component {
  public:
    static void Describe(Schema<MotionSwitch>& s);

    Ref<SceneObject> ban;  // shown while calm motion is on

    void OnStart() override;
    void Toggle();
    void Inspect(StateReport& out) const override;

  private:
    void Show();
};

}  // namespace vel::game
