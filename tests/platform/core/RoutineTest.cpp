/*
 * Runs coroutine routines and calls delayed by name against a real engine, advanced in fixed steps
 * of 1/60 s so that each wait ends on a predictable frame. Routines on a test component append
 * marks stamped with the frame number, and the tests compare that list with the order and frames
 * they expect. The delayed-call tests watch a counter on a probe instead. Each fixture has an
 * engine of its own, so frame numbers start at 0 in every test.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel::test {
namespace {

class Waiter : public Component {
  public:
    std::vector<std::string> seen;
    void Mark(const std::string& s) { seen.push_back(s + "@" + std::to_string(Time::Frame())); }

    Routine Seconds(double s) {
        Mark("begin");
        co_await WaitSeconds(s);
        Mark("scaled");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        Mark("real");
    }
    // The end-of-frame wait resumes within the same frame, after the services have drawn, so
    // "next" and "eof" share a frame number while "next2" falls one later.
    Routine Frames() {
        co_await NextFrame();
        Mark("next");
        co_await EndOfFrame();
        Mark("eof");
        co_await NextFrame();
        Mark("next2");
    }
    Routine Inner() {
        Mark("inner");
        co_await WaitSeconds(0.1);
        Mark("inner-done");
    }
    Routine Outer() {
        co_await Inner();
        Mark("outer-done");
    }
    // Mark writes to this component after its object is destroyed, which works because the memory
    // lasts until the end of the frame. The second wait is never resumed, as the routine ends with
    // its object.
    Routine DestroyOwnObject() {
        co_await NextFrame();
        Engine::Current().DestroyImmediate(object());
        Mark("still-running");
        co_await NextFrame();
        Mark("never");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }
    // gtest calls this before it destroys the fixture, so the engine member still exists here.
    void TearDown() override { Time::SetScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    Engine engine;
    // Must stay declared after engine, since members are initialized in order of declaration. The
    // engine owns the component, so the pointer dangles once its object is destroyed.
    Waiter* w = engine.CreateRoot("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesOnTime) {
    w->StartRoutine(w->Seconds(3));
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@0"}));
    Frames(179);
    EXPECT_EQ(w->seen.size(), 1u);
    Frames(1);
    ASSERT_EQ(w->seen.size(), 2u);
    EXPECT_EQ(w->seen[1], "scaled@180");  // 180 steps of 1/60 make three seconds
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
    Time::SetScale(0);
    w->StartRoutine(w->Seconds(0.5));
    w->StartRoutine(w->Real(0.5));
    Frames(60);
    // 0.5 s is 30 steps. The scaled wait gains nothing in the first 60 frames and needs 30 more at
    // scale 1, hence frame 90.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@0", "real@30"}));
    Time::SetScale(1);
    Frames(30);
    EXPECT_EQ(w->seen.back(), "scaled@90");
}

// A held game (a full-screen ad over it) stands still: no wait of any kind runs out, no update or
// delayed call runs, the game's clocks stay while the device's runs on, and the services keep their
// turns; let go, the game goes on from the frame it left.
TEST_F(RoutineTest, AHeldGameStandsStillAndGoesOnFromTheFrameItLeft) {
    struct Turns : EngineService {
        int events = 0, draws = 0;
        void PlatformEvents() override { ++events; }
        void Draw() override { ++draws; }
    } turns;
    engine.AddService(&turns);
    Probe* p = engine.CreateRoot("p")->AddComponent<Probe>();
    w->StartRoutine(w->Seconds(0.5));
    w->StartRoutine(w->Real(0.5));
    w->StartRoutine(w->Frames());
    p->Invoke("Bump", 0.25);
    Frames(6);  // 0.1 s of play
    Journal().clear();
    const double now = Time::Now(), realNow = Time::RealNow(), device = Time::DeviceNow();
    engine.Hold(true);
    Frames(600);
    EXPECT_EQ(Time::Now(), now);
    EXPECT_EQ(Time::RealNow(), realNow);
    EXPECT_EQ(Time::Delta(), 0);
    // Six hundred steps of 1/60 s make 10 s; the tolerance absorbs the rounding of the summed
    // steps.
    EXPECT_NEAR(Time::DeviceNow() - device, 10, 1e-6);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@0", "next@1", "eof@1", "next2@2"}));
    EXPECT_EQ(p->count, 0);
    EXPECT_TRUE(Journal().empty());  // no start, update or late update either
    EXPECT_EQ(turns.events, 606);
    EXPECT_EQ(turns.draws, 606);

    engine.Hold(false);
    Frames(9);  // 0.25 s of play in all: the delayed call
    EXPECT_EQ(p->count, 1);
    EXPECT_EQ(w->seen.size(), 4u);
    Frames(15);  // 0.5 s of play: both waits at once
    // Held steps still advance the frame number: 6 + 600 + 9 + 15 = 630, of which only 30 were
    // played.
    EXPECT_EQ(w->seen,
              (std::vector<std::string>{"begin@0", "next@1", "eof@1", "next2@2", "scaled@630", "real@630"}));
    // The service is a local that dies before the fixture's engine, so it has to be taken out
    // first.
    engine.RemoveService(&turns);
}

TEST_F(RoutineTest, FrameAndEndOfFrameWaits) {
    struct Recorder : EngineService {
        Waiter* w;
        void Draw() override { w->Mark("draw"); }
    } rec;
    rec.w = w;
    engine.AddService(&rec);
    w->StartRoutine(w->Frames());
    Frames(3);
    engine.RemoveService(&rec);
    EXPECT_EQ(w->seen,
              (std::vector<std::string>{"next@1", "draw@1", "eof@1", "next2@2", "draw@2", "draw@3"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEnd) {
    w->StartRoutine(w->Outer());
    Frames(6);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"inner@0", "inner-done@6", "outer-done@6"}));
}

TEST_F(RoutineTest, RoutineEndsWithItsObjectEvenWhenItDestroysIt) {
    Ref<Waiter> ref(w);
    w->StartRoutine(w->DestroyOwnObject());
    Frames(3);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsThem) {
    w->StartRoutine(w->Seconds(1));
    RoutineId id = w->StartRoutine(w->Real(1));
    w->StopRoutine(id);
    EXPECT_EQ(engine.RoutineCount(), 1u);
    w->StopAllRoutines();
    // Two seconds, well past both one-second waits, so a surviving routine would have left a mark.
    Frames(120);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@0"}));
}

class InvokeTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    Engine engine;
    Probe* p = engine.CreateRoot("p")->AddComponent<Probe>();
};

TEST_F(InvokeTest, DelayedAndRepeatingCallsInScaledTime) {
    p->Invoke("Bump", 0.5);
    Frames(29);
    EXPECT_EQ(p->count, 0);
    Frames(1);
    EXPECT_EQ(p->count, 1);
    Frames(60);
    EXPECT_EQ(p->count, 1);

    p->count = 0;
    p->InvokeRepeating("Bump", 0.1, 0.25);
    EXPECT_TRUE(p->IsInvoking("Bump"));
    Frames(6);  // 0.1 s
    EXPECT_EQ(p->count, 1);
    // Calls fall 6 steps after the request and then every 15: at steps 6, 21, 36, 51 and 66, the
    // last being the final step here.
    Frames(60);  // one more second: four more calls
    EXPECT_EQ(p->count, 5);
    p->CancelInvoke("Bump");
    EXPECT_FALSE(p->IsInvoking("Bump"));
    Frames(60);
    EXPECT_EQ(p->count, 5);
}

TEST_F(InvokeTest, UnknownOrUnsuitableOperationIsAClearError) {
    p->Invoke("Nope", 0.1);
    EXPECT_TRUE(Log::Contains("Probe on p has no operation \"Nope\""));
    p->Invoke("Add", 0.1);  // takes an argument
    EXPECT_TRUE(Log::Contains("\"Add\" takes an integer"));
    // Runs past the 6 steps that 0.1 s takes, to show that neither refused call was queued.
    Frames(20);
    EXPECT_EQ(p->count, 0);
}

TEST_F(InvokeTest, CallsEndWithTheirComponent) {
    p->InvokeRepeating("Bump", 0, 0.1);
    Frames(7);
    int before = p->count;
    EXPECT_GT(before, 0);
    // Taken while the component is alive; p itself must not be read after the steps below.
    Ref<Probe> ref(p);
    engine.Destroy(p->object());
    Frames(30);
    EXPECT_EQ(ref, nullptr);
}

}  // namespace
}  // namespace vel::test
