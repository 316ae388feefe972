#include "platform/render/LegacyAnimation.h"

#include <cmath>

#include "platform/core/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Tintable.h"

namespace vel {

VEL_REGISTER(LegacyAnimation);

void LegacyAnimation::Describe(Schema<LegacyAnimation>& s) {
    s.Enum("kind", &LegacyAnimation::kind,
           {{"Pulse", LoopKind::Pulse},
            {"Bob", LoopKind::Bob},
            {"Sway", LoopKind::Sway},
            {"Blink", LoopKind::Blink}});
    s.Field("amplitude", &LegacyAnimation::amplitude);
    s.Field("period", &LegacyAnimation::period);
}

void LegacyAnimation::OnEnable() {
    time_ = 0;
    appliedOffset_ = {};
    restScale_ = object()->localScale();
    if (Tintable* t = TintOf(object())) restAlpha_ = t->GetTint().a;
    captured_ = true;
}

void LegacyAnimation::OnDisable() {
    if (captured_ && !object()->IsDestroyed()) Apply(0);
    captured_ = false;
}

void LegacyAnimation::OnUpdate() {
    // Calm motion: the object keeps its pose at rest, and starts the loop afresh when motion returns.
    if (Motion::Calm()) {
        if (time_ != 0) {
            time_ = 0;
            Apply(0);
        }
        return;
    }
    time_ += static_cast<float>(Time::Delta());
    Apply(period > 0 ? time_ / period : 0);
}

// `phase` counts loops; phase 0 is the pose at rest.
void LegacyAnimation::Apply(float phase) {
    const float angle = phase * 6.2831853f;
    const float wave = std::sin(angle);
    SceneObject* o = object();
    switch (kind) {
        case LoopKind::Pulse:
            o->SetLocalScale(restScale_ * (1 + amplitude * wave));
            break;
        case LoopKind::Bob:
        case LoopKind::Sway: {
            // Moves by the change of offset, not to rest + offset: an interface object's place is
            // set by its layout after this component saw it first, and a move keeps that place.
            Vec3 offset = kind == LoopKind::Bob ? Vec3{0, amplitude * wave, 0} : Vec3{amplitude * wave, 0, 0};
            o->SetLocalPosition(o->localPosition() - appliedOffset_ + offset);
            appliedOffset_ = offset;
            break;
        }
        case LoopKind::Blink:
            if (Tintable* t = TintOf(o)) {
                Color c = t->GetTint();
                c.a = restAlpha_ * (1 - amplitude * (0.5f - 0.5f * std::cos(angle)));
                t->SetTint(c);
            }
            break;
    }
}

void LegacyAnimation::Inspect(StateReport& out) const {
    out.Set("playing", IsActiveAndEnabled());
}

}  // namespace vel
