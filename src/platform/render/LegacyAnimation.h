#pragma once

#include "platform/core/Component.h"

namespace vel {

enum class LoopKind { Pulse, Bob, Sway, Blink };

// A simple looping animation that plays while the component is enabled: Pulse scales the object by
// 1 ± amplitude, Bob moves it up and down by amplitude (world units), Sway moves it left and right,
// Blink fades its tint's alpha down by amplitude and back. Disabling it puts the object back as it
// was.
class LegacyAnimation : public Component {
  public:
    LoopKind kind = LoopKind::Pulse;
    float amplitude = 0.1f;
    float period = 1.0f;  // seconds per loop

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Inspect(StateReport& out) const override;
    static void Describe(Schema<LegacyAnimation>& s);

  private:
    void Apply(float phase);

    float time_ = 0;
    bool captured_ = false;
    Vec3 appliedOffset_, restScale_{1, 1, 1};
    float restAlpha_ = 1;
};

}  // namespace vel
