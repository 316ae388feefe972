#include "UiTestScene.h"
#include "platform/render/LegacyAnimation.h"

namespace vel::test {
namespace {

using AnimatedUi = UiTestScene;

// A bobbing label stays around the place its layout gives it, even though the animation saw the
// object before the first layout.
TEST_F(AnimatedUi, BobbingControlsStayAroundTheirLaidOutPlace) {
    SceneObject* a = ImageBox("A", nullptr, {-300, 200}, {100, 100});
    SceneObject* b = ImageBox("B", nullptr, {300, 200}, {100, 100});
    for (SceneObject* o : {a, b}) {
        auto* anim = o->AddComponent<LegacyAnimation>();
        anim->kind = LoopKind::Bob;
        anim->amplitude = 20;
        anim->period = 1;
    }
    UiSystem::Layout();
    Vec2 restA = Centre(a), restB = Centre(b);
    float worstA = 0, worstB = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        UiSystem::Layout();
        worstA = std::max(worstA, std::abs(Centre(a).y - restA.y) + std::abs(Centre(a).x - restA.x));
        worstB = std::max(worstB, std::abs(Centre(b).y - restB.y) + std::abs(Centre(b).x - restB.x));
    }
    // 20 canvas units of bob on a 1080-wide screen, at most; never drifting off or collapsing.
    EXPECT_LE(worstA, 21.0f);
    EXPECT_LE(worstB, 21.0f);
    EXPECT_GT(worstA, 5.0f);
    EXPECT_NEAR(Centre(b).x - Centre(a).x, 600.0f, 1.0f);
}

}  // namespace
}  // namespace vel::test
