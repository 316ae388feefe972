#include "game/tutorial/MoveToTargetTutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/ScreenWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace vel::game {

namespace {
constexpr float kArrived = 1.0f;     // closer than this, in the pointer's units, is at the target
constexpr double kCalmRest = 1.0;    // seconds at each target with calm motion, where it jumps
constexpr double kTimeSlack = 1e-6;  // a rest ends this close to its end time (as a timed wait does)

float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

bool Usable(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// An interface object that the layout has not placed yet (in the frame it first shows) has no place on
// the screen to go to or to be at.
bool Unplaced(const SceneObject& o) {
    const auto* rt = o.GetComponent<RectTransform>();
    return rt && !rt->laidOut();
}
}  // namespace

void MoveToTargetTutorial::Describe(Schema<MoveToTargetTutorial>& s) {
    using M = MoveToTargetTutorial;
    s.Field("targetPositions", &M::targetPositions)
        .Required()
        .Enum("selectTargetPositionType", &M::selectTargetPositionType,
              {{"WorldSpace", TargetPositionType::WorldSpace}, {"ViewPort", TargetPositionType::ViewPort}})
        .Enum("selectAnimationType", &M::selectAnimationType,
              {{"Yoyo", AnimationLoopType::Yoyo}, {"Restart", AnimationLoopType::Restart}})
        .Field("speed", &M::speed)
        .Field("intervalInSeconds", &M::intervalInSeconds)
        .Field("move", &M::move)
        .Op("MoveToWards", &M::MoveToWards)
        .Check([](const M& m, ContentCheck& r) {
            if (!(m.speed > 0) || !std::isfinite(m.speed))
                r.Fail("speed must be above 0 (it is " + std::to_string(m.speed) +
                       "): the pointer would never move");
            if (!std::isfinite(m.intervalInSeconds)) r.Fail("intervalInSeconds must be a number");
            for (size_t i = 0; i < m.targetPositions.size(); ++i) {
                const Ref<SceneObject>& t = m.targetPositions[i];
                if (!t)
                    r.Fail("targetPositions[" + std::to_string(i) + "] is not set");
                else if (!t->activeSelf())
                    r.Fail("targetPositions[" + std::to_string(i) + "] (" + t->Path() +
                           ") is hidden: the pointer would pass it over");
            }
        });
}
VEL_REGISTER(MoveToTargetTutorial);

void MoveToTargetTutorial::OnEnable() {
    move = true;
    resting_ = false;
    restLogged_ = false;
    totalTargets_ = static_cast<int32_t>(targetPositions.size());
}

void MoveToTargetTutorial::OnUpdate() {
    if (resting_) {
        // The rest is over after the update of the frame that reaches its end, as a timed wait
        // resumes; the pointer moves on from the next frame.
        if (Time::Now() < restUntil_ - kTimeSlack) return;
        resting_ = false;
        // Once each time the pointer is shown: a rest every second or so would flood the log.
        if (!restLogged_) Log::Info("in between interval");
        restLogged_ = true;
        move = true;
        return;
    }
    if (!move || currentTarget_ >= totalTargets_) return;
    MoveToWards(targetPositions[static_cast<size_t>(currentTarget_)].get());
}

Vec3 MoveToTargetTutorial::PointOf(const SceneObject& target) const {
    const Vec3 at = target.position();
    if (selectTargetPositionType == TargetPositionType::ViewPort) return at;
    if (const Camera* camera = Camera::Main()) return camera->WorldToScreenPoint(at);
    const Vec2 s = ScreenWorld::ToScreen(at.xy());
    return {s.x, s.y, at.z};
}

void MoveToTargetTutorial::MoveToWards(SceneObject* target) {
    if (!(speed > 0) || !std::isfinite(speed)) return;
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) {
        Advance(/*arrived=*/false);
        return;
    }
    // Before the layout has placed the pointer or its target, an "arrival" would be the two unplaced
    // points meeting: the pointer waits for the frame after.
    if (selectTargetPositionType == TargetPositionType::ViewPort &&
        (Unplaced(*target) || Unplaced(*object())))
        return;
    position_ = PointOf(*target);
    const Vec3 at = object()->position();
    const Vec3 d = position_ - at;
    const float distance = Length(d);
    // Calm motion: the pointer lands on each target at once instead of gliding there.
    const float step = Motion::Calm() ? distance : speed * static_cast<float>(Time::RealDelta());
    const Vec3 next = distance <= step ? position_ : at + d * (step / distance);
    object()->SetPosition(next);
    if (Length(position_ - next) < kArrived) Advance(/*arrived=*/true);
}

void MoveToTargetTutorial::Advance(bool arrived) {
    if (arrived && (intervalInSeconds > 0 || Motion::Calm())) {
        // A rest kept in the component rather than a routine, which would allocate at every target.
        move = false;
        resting_ = true;
        restUntil_ =
            Time::Now() + (Motion::Calm() ? std::max(static_cast<double>(intervalInSeconds), kCalmRest)
                                          : intervalInSeconds);
    }
    if (currentTarget_ < totalTargets_ - 1) {
        ++currentTarget_;
        return;
    }
    currentTarget_ = 0;
    if (!arrived || selectAnimationType == AnimationLoopType::Yoyo) return;
    // Restart: onto the first target at once, then on toward the second.
    const Ref<SceneObject>& first = targetPositions.front();
    if (Usable(first)) object()->SetPosition(PointOf(*first));
    if (totalTargets_ >= 2) currentTarget_ = 1;
}

void MoveToTargetTutorial::Inspect(StateReport& out) const {
    out.Set("move", move);
    out.Set("currentTarget", static_cast<double>(currentTarget_));
    out.Set("totalTargets", static_cast<double>(totalTargets_));
    out.Set("position", std::vector<double>{position_.x, position_.y, position_.z});
    const Vec3 at = object()->position();
    out.Set("at", std::vector<double>{at.x, at.y, at.z});
    if (currentTarget_ < totalTargets_) {
        const Ref<SceneObject>& t = targetPositions[static_cast<size_t>(currentTarget_)];
        out.Set("target", t ? t->Path() : std::string());
    }
}

}  // namespace vel::game
