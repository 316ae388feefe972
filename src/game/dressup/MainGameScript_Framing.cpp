// Where the doll stands while she is dressed: whole, head to feet, above the bottom row in dress-up
// mode; a step aside while an item list is open beside her, so the side of her that the list would
// cover (the bag, the right wrist) stays in sight; at the scene's own place and size in make-up mode,
// where the camera closes in on her face. The camera's framings stay as they are; the doll moves.
// Each place is a marker the scene sets (its position and local scale); without markers she stays put.

#include <algorithm>

#include "game/dressup/MainGameScript.h"
#include "platform/core/Math.h"
#include "platform/core/Motion.h"
#include "platform/core/Time.h"

namespace vel::game {

namespace {
using M = MainGameScript;
constexpr float kLanded = 0.0005f;  // world units: close enough to land on the place exactly
constexpr float kStepRate = 8;      // the step aside and back, per second: quick, as she makes room
}  // namespace

void MainGameScript::DescribeFraming(Schema<MainGameScript>& s) {
    s.Field("dollDressupPlace", &M::dollDressupPlace)
        .Field("dollAsidePlace", &M::dollAsidePlace)
        .Field("dollMakeupPlace", &M::dollMakeupPlace);
}

const SceneObject* MainGameScript::DollPlace() const {
    if (makeUpCamera) return dollMakeupPlace.get();
    if (!dressupCamera) return nullptr;
    if (dollAsidePlace) {
        for (SceneObject* panel : ContentPanels())
            if (panel && panel->activeInHierarchy()) return dollAsidePlace.get();
    }
    return dollDressupPlace.get();
}

void MainGameScript::FrameDoll() {
    // Once the look is complete the contest moves her (the finalize glide and the staging).
    if (contest.Completed() || !contest.playerCharacter) return;
    const SceneObject* place = DollPlace();
    if (!place) return;
    SceneObject* doll = contest.playerCharacter.get();
    const Vec3 p = doll->position(), s = doll->localScale();
    const Vec3 tp = place->position(), ts = place->localScale();
    if ((tp - p).Length() < kLanded && (ts - s).Length() < kLanded) {
        if (!(p == tp)) doll->SetPosition(tp);
        if (!(s == ts)) doll->SetLocalScale(ts);
        return;
    }
    // Between the modes (her size changes) at the camera's rate, so she and the framing arrive together;
    // the step aside and back quickly.
    const float rate = (ts - s).Length() >= kLanded ? lerpTime : std::max(lerpTime, kStepRate);
    // Calm motion: she is on her place at once.
    const float f = Motion::Calm() ? 1.0f : Clamp01(rate * static_cast<float>(Time::Delta()));
    doll->SetPosition(p + (tp - p) * f);
    doll->SetLocalScale(s + (ts - s) * f);
}

}  // namespace vel::game
