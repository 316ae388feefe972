#include <gtest/gtest.h>

#include <cmath>

#include "game/support/GameTestBed.h"
#include "game/tutorial/MoveToTargetTutorial.h"
#include "platform/core/Log.h"
#include "platform/input/ScreenWorld.h"

namespace vel::test {
namespace {

using game::AnimationLoopType;
using game::MoveToTargetTutorial;
using game::TargetPositionType;

// 600 units a second: 10 units a frame.
constexpr float kSpeed = 600;

class PointerTest : public GameTest {
  protected:
    ~PointerTest() override { ScreenWorld::Replace(nullptr, nullptr); }

    // A pointer at the first point with a target at each point; loaded and run for one frame.
    void Load(std::vector<Vec3> points, AnimationLoopType loop, float interval,
              TargetPositionType type = TargetPositionType::ViewPort, float speed = kSpeed) {
        AddScene("Pointer", [=, this] {
            SceneObject* root = engine.CreateRoot("Root");
            for (size_t i = 0; i < points.size(); ++i) {
                targets.push_back(Make(engine, "Target" + std::to_string(i), root));
                targets.back()->SetPosition(points[i]);
            }
            pointer = Add<MoveToTargetTutorial>(engine, "Pointer", root);
            for (SceneObject* t : targets) pointer->targetPositions.emplace_back(t);
            pointer->selectAnimationType = loop;
            pointer->selectTargetPositionType = type;
            pointer->intervalInSeconds = interval;
            pointer->speed = speed;
            if (!points.empty()) pointer->object()->SetPosition(Screen(points[0]));
        });
        LoadScene("Pointer");
    }
    Vec3 Screen(Vec3 p) const {
        return pointer && pointer->selectTargetPositionType == TargetPositionType::WorldSpace
                   ? Vec3{p.x * 100, p.y * 100, p.z}
                   : p;
    }
    Vec3 At() const { return pointer->object()->position(); }
    // Runs `frames` frames; the targets reached in order (the index the pointer left), and every
    // position it took.
    std::vector<int> Arrivals(int frames, std::vector<Vec3>* path = nullptr) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            const int before = pointer->CurrentTarget();
            Step();
            if (pointer->CurrentTarget() != before) out.push_back(before);
            if (path) path->push_back(At());
        }
        return out;
    }
    static size_t Intervals() {
        size_t n = 0;
        for (const auto& e : Log::Entries()) n += e.text == "in between interval";
        return n;
    }

    MoveToTargetTutorial* pointer = nullptr;
    std::vector<SceneObject*> targets;
};

TEST_F(PointerTest, YoyoOverThreeTargetsGlidesStraightBackToTheFirst) {
    Load({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, AnimationLoopType::Yoyo, 0);
    std::vector<Vec3> path;
    std::vector<int> arrivals = Arrivals(100, &path);
    arrivals.resize(6);
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // From the last target back to the first along the diagonal, not by way of the second.
    bool backLeg = false;
    for (const Vec3& p : path) {
        if (p == Vec3{100, 100, 0}) backLeg = true;
        if (backLeg && p == Vec3{0, 0, 0}) break;
        if (backLeg) {
            EXPECT_NEAR(p.x, p.y, 1e-3);
        }
    }
    EXPECT_EQ(Intervals(), 0u);  // no rest: nothing logged
}

TEST_F(PointerTest, WithNoRestThePointerTurnsInTheFrameItArrives) {
    Load({{0, 0, 0}, {25, 0, 0}}, AnimationLoopType::Yoyo, 0);
    Step(3);  // at target 0 already, then 10, 20
    EXPECT_EQ(pointer->CurrentTarget(), 1);
    EXPECT_NEAR(At().x, 20, 1e-3);
    Step();  // a step of 10 with 5 to go lands exactly on the target, and the pointer turns at once
    EXPECT_EQ(At(), (Vec3{25, 0, 0}));
    EXPECT_EQ(pointer->CurrentTarget(), 0);
    Step();
    EXPECT_NEAR(At().x, 15, 1e-3);
}

TEST_F(PointerTest, RestartJumpsBackToTheFirstTargetInBothSpaces) {
    for (auto type : {TargetPositionType::ViewPort, TargetPositionType::WorldSpace}) {
        SCOPED_TRACE(type == TargetPositionType::ViewPort ? "ViewPort" : "WorldSpace");
        ScreenWorld::Replace([](Vec2 s) { return s * 0.01f; }, [](Vec2 w) { return w * 100.0f; });
        targets.clear();
        pointer = nullptr;
        Load({{0, 0, 0}, {type == TargetPositionType::ViewPort ? 50.0f : 0.5f, 0, 0}},
             AnimationLoopType::Restart, 0, type);
        std::vector<Vec3> path;
        Arrivals(20, &path);
        // 0 → 50 by steps of 10, and in the frame it lands on 50 the pointer is put back on 0, never
        // gliding back.
        int jumps = 0;
        for (size_t i = 1; i < path.size(); ++i) {
            if (path[i].x >= path[i - 1].x) continue;
            ++jumps;
            EXPECT_EQ(path[i], (Vec3{0, 0, 0})) << "frame " << i;
            EXPECT_NEAR(path[i - 1].x, 40, 1e-3) << "frame " << i;
        }
        EXPECT_EQ(jumps, 3);
        EXPECT_EQ(pointer->CurrentTarget(), 1);
    }
}

TEST_F(PointerTest, ItRestsAtEveryTargetAndLogsTheFirstRestEachTimeItIsShown) {
    Load({{0, 0, 0}, {100, 0, 0}}, AnimationLoopType::Yoyo, 0.3f);
    // Target 0 on load: resting until 0.3 s have passed (18 frames), the first one included.
    Step(17);
    EXPECT_EQ(At(), (Vec3{0, 0, 0}));
    EXPECT_EQ(Intervals(), 0u);
    Step(2);
    EXPECT_EQ(Intervals(), 1u);
    Step(11);
    EXPECT_EQ(At(), (Vec3{100, 0, 0}));
    Step(10);
    EXPECT_EQ(At(), (Vec3{100, 0, 0}));  // resting there
    Step(20);
    EXPECT_EQ(Intervals(), 1u) << "the second rest is not logged";
    EXPECT_LT(At().x, 100);  // on its way back
    // Shown again (the next step of a guide): its first rest is logged again.
    pointer->object()->SetActive(false);
    pointer->object()->SetActive(true);
    Step(60);
    EXPECT_EQ(Intervals(), 2u);
}

TEST_F(PointerTest, ASingleTargetIsReachedAndKeptWithARestAfterEveryInterval) {
    Load({{0, 0, 0}}, AnimationLoopType::Restart, 0.3f);
    targets[0]->SetPosition({40, 0, 0});
    // Each rest stops the pointer for a moment.
    int rests = 0;
    for (int frame = 0; frame < 4 + 18 * 10; ++frame) {
        const bool moving = pointer->move;
        Step();
        rests += moving && !pointer->move;
    }
    EXPECT_EQ(At(), (Vec3{40, 0, 0}));
    EXPECT_GE(rests, 9);
    EXPECT_LE(rests, 11);
    EXPECT_EQ(Intervals(), 1u);
}

TEST_F(PointerTest, BadContentLeavesThePointerStillAndIsReported) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float speed;
        int hide, destroy;  // target index, or -1
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"no targets", {}, kSpeed, -1, -1, "targetPositions"},
        {"speed 0", {{0, 0, 0}, {50, 0, 0}}, 0, -1, -1, "speed must be above 0"},
        {"speed below 0", {{0, 0, 0}, {50, 0, 0}}, -5, -1, -1, "speed must be above 0"},
        {"a hidden target", {{0, 0, 0}, {50, 0, 0}}, kSpeed, 1, -1, "is hidden"},
        {"a destroyed target", {{0, 0, 0}, {50, 0, 0}}, kSpeed, 1, 1, "is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        targets.clear();
        pointer = nullptr;
        Load(c.points, AnimationLoopType::Yoyo, 0, TargetPositionType::ViewPort, c.speed);
        if (c.hide >= 0) targets[static_cast<size_t>(c.hide)]->SetActive(false);
        if (c.destroy >= 0) engine.Destroy(targets[static_cast<size_t>(c.destroy)]);
        Step(60);
        EXPECT_EQ(At(), (Vec3{0, 0, 0}));  // the one target left (or none) is where it stands
        bool found = false;
        for (const std::string& m : CheckMessages(*pointer)) found |= m.find(c.reported) != std::string::npos;
        EXPECT_TRUE(found) << c.reported;
    }
}

}  // namespace
}  // namespace vel::test
