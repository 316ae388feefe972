#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace vel::game {

enum class TargetPositionType { WorldSpace = 0, ViewPort = 1 };
enum class AnimationLoopType { Yoyo = 0, Restart = 1 };

// A guidance pointer: glides from one target to the next, rests a moment at each, and loops, to show
// the player where to tap or what to drag. `ViewPort` targets live where the pointer does (interface
// objects, screen pixels); `WorldSpace` targets are world objects, read through the main camera.
// After the last target, `Yoyo` glides back to the first, `Restart` jumps onto the first and glides on
// to the second.
//
// A target that is gone or hidden is passed over (one a frame, so nothing spins); with no usable
// target, a speed of 0 or less, or no targets at all the pointer stays where it is. The content check
// reports each of these.
class MoveToTargetTutorial : public Component {
  public:
    static void Describe(Schema<MoveToTargetTutorial>& s);

    std::vector<Ref<SceneObject>> targetPositions;
    TargetPositionType selectTargetPositionType = TargetPositionType::WorldSpace;
    AnimationLoopType selectAnimationType = AnimationLoopType::Yoyo;
    float speed = 1.0f;              // position units a second of real time
    float intervalInSeconds = 0.3f;  // the rest at each target; 0 or less: none
    bool move = false;               // the pointer moves only while set

    void OnEnable() override;
    void OnUpdate() override;
    void Inspect(StateReport& out) const override;

    // One step toward `target`; run every frame on the target being approached.
    void MoveToWards(SceneObject* target);

    int32_t CurrentTarget() const { return currentTarget_; }

  private:
    // Where `target` is in the pointer's space.
    Vec3 PointOf(const SceneObject& target) const;
    // The next target after an arrival at (or a pass over) the current one.
    void Advance(bool arrived);

    int32_t totalTargets_ = 0;
    int32_t currentTarget_ = 0;
    Vec3 position_;         // the current target point
    bool resting_ = false;  // at a target, until restUntil_ (game time)
    double restUntil_ = 0;
    bool restLogged_ = false;  // the first rest since the pointer was shown has been logged
};

}  // namespace vel::game
