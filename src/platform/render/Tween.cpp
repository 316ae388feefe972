/*
 * Steps progress_ between 0 and 1 and writes the eased result to the object's position, scale and
 * tint. Play sets the direction and restarts the delay but leaves progress_ alone; OnUpdate then
 * advances it, and Apply turns it into values. onFinished is invoked last, from Play or OnUpdate,
 * once the state is settled.
 */
#include "platform/render/Tween.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace vel {

VEL_REGISTER(Tween);

void Tween::Describe(Schema<Tween>& s) {
    s.Field("animatePosition", &Tween::animatePosition);
    s.Field("fromPosition", &Tween::fromPosition);
    s.Field("toPosition", &Tween::toPosition);
    s.Field("animateScale", &Tween::animateScale);
    s.Field("fromScale", &Tween::fromScale);
    s.Field("toScale", &Tween::toScale);
    s.Field("animateColor", &Tween::animateColor);
    s.Field("fromColor", &Tween::fromColor);
    s.Field("toColor", &Tween::toColor);
    s.Field("animateAlpha", &Tween::animateAlpha);
    s.Field("fromAlpha", &Tween::fromAlpha);
    s.Field("toAlpha", &Tween::toAlpha);
    s.Field("duration", &Tween::duration);
    s.Field("delay", &Tween::delay);
    s.Enum("ease", &Tween::ease, EaseNames());
    s.Field("playOnStart", &Tween::playOnStart);
    s.Field("useRealTime", &Tween::useRealTime);
    s.Field("onFinished", &Tween::onFinished);
    s.Op("PlayForward", &Tween::PlayForward);
    s.Op("PlayReverse", &Tween::PlayReverse);
    s.Op("ResetToBeginning", &Tween::ResetToBeginning);
}

void Tween::PlayForward() {
    Play(1);
}

void Tween::PlayReverse() {
    Play(-1);
}

void Tween::Play(int direction) {
    direction_ = direction;
    playing_ = true;
    delayLeft_ = delay;
    // A zero duration with a delay is left to OnUpdate, which finishes it in one step.
    if (delayLeft_ <= 0 && duration <= 0) {
        // Nothing to wait for: at the end at once.
        progress_ = direction_ > 0 ? 1.0f : 0.0f;
        playing_ = false;
        Apply();
        onFinished.Invoke();
    }
}

void Tween::ResetToBeginning() {
    playing_ = false;
    progress_ = 0;
    Apply();
}

void Tween::OnStart() {
    if (playOnStart) {
        // Play applies nothing while a delay runs, so the from values are set here to show during
        // it.
        progress_ = 0;
        Apply();
        PlayForward();
    }
}

void Tween::OnUpdate() {
    if (!playing_) return;
    float dt = static_cast<float>(useRealTime ? Time::RealDelta() : Time::Delta());
    if (delayLeft_ > 0) {
        // With 0.010 s of delay left and a 0.016 s frame, this reaches -0.006, and the animation
        // gets the remaining 0.006 s.
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;  // the part of the frame after the delay
        delayLeft_ = 0;
    }
    const float step = duration > 0 ? dt / duration : 1.0f;
    progress_ = Clamp01(progress_ + step * static_cast<float>(direction_));
    // Frame steps do not add up exactly; a hair from the end is the end, not one frame more.
    constexpr float kSnap = 1e-4f;
    if (progress_ > 1 - kSnap) progress_ = 1;
    if (progress_ < kSnap) progress_ = 0;
    Apply();
    if ((direction_ > 0 && progress_ >= 1) || (direction_ < 0 && progress_ <= 0)) {
        // Cleared before the event, so a listener that starts the tween again is not stopped by
        // this line.
        playing_ = false;
        onFinished.Invoke();
    }
}

Tintable* Tween::Target() const {
    return TintOf(object());
}

void Tween::Apply() {
    const float t = ApplyEase(ease, progress_);
    SceneObject* o = object();
    if (animatePosition) o->SetLocalPosition(Lerp(fromPosition, toPosition, t));
    if (animateScale) o->SetLocalScale(Lerp(fromScale, toScale, t));
    if (animateColor || animateAlpha) {
        if (Tintable* target = Target()) {
            // Alpha alone starts from the current tint, which keeps its red, green and blue. When
            // both are animated, the alpha pair overrides the alpha of the colours.
            Color c = animateColor ? Lerp(fromColor, toColor, t) : target->GetTint();
            if (animateAlpha) c.a = Lerp(fromAlpha, toAlpha, t);
            target->SetTint(c);
        }
    }
}

void Tween::Inspect(StateReport& out) const {
    out.Set("progress", static_cast<double>(progress_));
    out.Set("playing", playing_);
    out.Set("direction", std::string(direction_ > 0 ? "forward" : "reverse"));
}

}  // namespace vel
