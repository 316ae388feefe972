/*
 * Moves an object between its rest pose and the poses of its boolean parameters. SetBool only
 * changes a parameter's target; OnUpdate then walks each state's linear weight towards 0 or 1, and
 * Apply rebuilds the pose from the captured rest values, so no error builds up from frame to
 * frame. The rest pose has to be captured before the first Apply, which is why both OnStart and
 * SetBool ask for it.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Tintable.h"

namespace vel {

VEL_REGISTER(Animator);

void Animator::Describe(Schema<Animator>& s) {
    s.Field("parameters", &Animator::parameters);
    s.Field("positionOffsets", &Animator::positionOffsets);
    s.Field("scaleFactors", &Animator::scaleFactors);
    s.Field("tints", &Animator::tints);
    s.Field("duration", &Animator::duration);
    s.Enum("ease", &Animator::ease, EaseNames());
    s.Op("SetTrue", &Animator::SetTrue);
    s.Op("SetFalse", &Animator::SetFalse);
}

// The pointer leads into states_, so a later push_back there may invalidate it.
Animator::State* Animator::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Takes effect once: a second capture in mid-movement would record a half-moved pose as the rest.
void Animator::CaptureRest() {
    if (restCaptured_) return;
    restCaptured_ = true;
    restPosition_ = object()->localPosition();
    restScale_ = object()->localScale();
    if (Tintable* t = TintOf(object())) {
        restTint_ = t->GetTint();
        hasTint_ = true;
    }
    // A SetBool made while there was no object may have added the state already; skipping it keeps
    // the value. A name listed twice gets one state, and Apply then uses both of its entries with
    // the same weight.
    for (const auto& p : parameters)
        if (!Find(p)) states_.push_back({p, false, 0});
}

void Animator::OnStart() {
    CaptureRest();
}

void Animator::SetBool(std::string_view name, bool value) {
    // Without an object there is no pose to read yet; the value is still stored, and a later call
    // captures the rest.
    if (object()) CaptureRest();
    if (State* s = Find(name)) {
        s->value = value;
    } else {
        // A parameter the description does not name still reads back; it just moves nothing.
        states_.push_back({std::string(name), value, 0});
    }
}

bool Animator::GetBool(std::string_view name) const {
    const State* s = Find(name);
    return s && s->value;
}

// Exact float comparison works here because OnUpdate sets a weight that arrives to precisely 0 or
// 1.
bool Animator::IsMoving() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const State& s) { return s.weight != (s.value ? 1.0f : 0.0f); });
}

// The frame in which the last weight arrives still applies it. After that the early return leaves
// the object alone, so other code can move it until a value changes.
void Animator::OnUpdate() {
    if (!IsMoving()) return;
    // With a duration of 0.25 and a delta of 0.05 the step is 0.2, five updates for the full way.
    // A duration of zero or less gives a step of 1, which arrives in one update.
    const float step = duration > 0 ? static_cast<float>(Time::Delta()) / duration : 1.0f;
    for (auto& s : states_) {
        const float target = s.value ? 1.0f : 0.0f;
        s.weight = s.weight < target ? std::min(target, s.weight + step) : std::max(target, s.weight - step);
        // Frame steps do not add up exactly; a hair from the end is the end.
        if (std::fabs(s.weight - target) < 1e-4f) s.weight = target;
    }
    Apply();
}

void Animator::Apply() {
    Vec3 pos = restPosition_;
    Vec3 scale = restScale_;
    Color tint = restTint_;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const State* s = Find(parameters[i]);
        if (!s) continue;
        // Easing shapes a copy and the stored weight stays linear, so a parameter reversed halfway
        // turns back from where it is.
        const float w = ApplyEase(ease, s->weight);
        if (i < positionOffsets.size()) pos = pos + positionOffsets[i] * w;
        // A factor of 1.2 at an eased weight of 0.5 scales by 1.1; at weight 0 the factor is 1 and
        // changes nothing. Factors of several parameters multiply, while offsets add up.
        if (i < scaleFactors.size()) scale = scale.Scaled(Lerp(Vec3{1, 1, 1}, scaleFactors[i], w));
        if (i < tints.size()) tint = tint * Lerp(Color::White(), tints[i], w);
    }
    // Only what a parameter moves is written: an interface object's place is its layout's, and an
    // animator that only scales it must not pin it where it was before the first layout.
    if (!positionOffsets.empty()) object()->SetLocalPosition(pos);
    if (!scaleFactors.empty()) object()->SetLocalScale(scale);
    // hasTint_ dates from the capture: without it restTint_ is merely the white default, not the
    // object's own colour.
    if (hasTint_ && !tints.empty()) {
        if (Tintable* t = TintOf(object())) t->SetTint(tint);
    }
}

void Animator::Inspect(StateReport& out) const {
    for (const auto& s : states_) out.Set("bool:" + s.name, s.value);
}

}  // namespace vel
