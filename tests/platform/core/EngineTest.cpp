#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel::test {
namespace {

using Lines = std::vector<std::string>;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        Log::Clear();
    }
    Probe* MakeProbe(const std::string& label, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(label, parent);
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    Engine engine;
};

TEST_F(EngineTest, HooksFollowTheFrameOrder) {
    // Created in a batch (as a scene load does): fields are set before OnCreate.
    engine.BeginBatch();
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    b->object()->SetActive(false);
    engine.EndBatch();
    EXPECT_EQ(Journal(), (Lines{"a:create", "a:enable"}));  // b waits for its first activation

    engine.Step(kDt);
    EXPECT_EQ(Journal(), (Lines{"a:create", "a:enable", "a:start", "a:update", "a:late"}));

    Journal().clear();
    b->object()->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"b:create", "b:enable"}));
    engine.Step(kDt);
    EXPECT_EQ(Journal(),
              (Lines{"b:create", "b:enable", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    (void)a;
}

// Notes the frame's drawing in the journal.
struct DrawProbe : EngineService {
    void Draw() override { Journal().push_back("draw"); }
};

// A probe that runs a piece of test code once, in one of its hooks.
struct Hooked : Probe {
    std::function<void()> onStart, onUpdate, onLate;
    void OnStart() override {
        Probe::OnStart();
        Once(onStart);
    }
    void OnUpdate() override {
        Probe::OnUpdate();
        Once(onUpdate);
    }
    void OnLateUpdate() override {
        Probe::OnLateUpdate();
        Once(onLate);
    }
    static void Once(std::function<void()>& f) {
        if (f) std::exchange(f, nullptr)();
    }
};

TEST_F(EngineTest, ComponentsEnabledDuringAFrameStartBeforeItIsDrawn) {
    DrawProbe draw;
    engine.AddService(&draw);
    auto* a = engine.CreateRoot("a")->AddComponent<Hooked>();
    a->label = "a";
    Probe* c = MakeProbe("c");
    c->SetEnabled(false);
    engine.Step(kDt);
    Journal().clear();

    // "a" makes "b" in its update and "d" in its late update; "b" enables "c" in its start.
    a->onUpdate = [&] {
        auto* b = engine.CreateObject("b", nullptr)->AddComponent<Hooked>();
        b->label = "b";
        b->onStart = [c] { c->SetEnabled(true); };
    };
    a->onLate = [&] { MakeProbe("d"); };
    engine.Step(kDt);
    // In the order they were enabled, the one enabled by a start in the same pass, all before the draw.
    EXPECT_EQ(Without(Journal(), {"create", "enable", "update", "late"}),
              (Lines{"b:start", "d:start", "c:start", "draw"}));
    Journal().clear();
    engine.Step(kDt);
    // Updates run in the order the components were made.
    EXPECT_EQ(Without(Journal(), {"late"}), (Lines{"a:update", "c:update", "b:update", "d:update", "draw"}));
    engine.RemoveService(&draw);
}

TEST_F(EngineTest, DisabledComponentStartsWhenFirstEnabled) {
    Probe* p = MakeProbe("p");
    p->SetEnabled(false);
    engine.Step(kDt);
    EXPECT_EQ(Journal(), (Lines{"p:create", "p:enable", "p:disable"}));
    Journal().clear();
    p->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_EQ(Journal(), (Lines{"p:enable", "p:start", "p:update", "p:late"}));
}

TEST_F(EngineTest, HidingAParentDisablesTheSubtree) {
    Probe* parent = MakeProbe("parent");
    Probe* child = MakeProbe("child", parent->object());
    engine.Step(kDt);
    Journal().clear();
    parent->object()->SetActive(false);
    EXPECT_FALSE(child->object()->activeInHierarchy());
    EXPECT_TRUE(child->object()->activeSelf());
    EXPECT_EQ(Journal(), (Lines{"parent:disable", "child:disable"}));
    engine.Step(kDt);
    EXPECT_EQ(Journal(), (Lines{"parent:disable", "child:disable"}));  // no updates while hidden
}

TEST_F(EngineTest, RefReadsNullAfterDestroyAndAfterSlotReuse) {
    Probe* p = MakeProbe("p");
    Ref<Probe> ref(p);
    Ref<SceneObject> objRef(p->object());
    engine.Destroy(p->object());
    EXPECT_NE(ref, nullptr);  // end-of-frame destroy: still there during this frame
    engine.Step(kDt);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(objRef, nullptr);
    // New targets take the freed slots; the old handles must not see them.
    for (int i = 0; i < 8; ++i) MakeProbe(std::string("n").append(std::to_string(i)));
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(objRef, nullptr);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(EngineTest, ObjectDestroyingItselfInsideItsHooks) {
    struct SelfDestroyer : Probe {
        bool immediate = false;
        void OnUpdate() override {
            Probe::OnUpdate();
            if (immediate)
                Engine::Current().DestroyImmediate(object());
            else
                Engine::Current().Destroy(object());
            Note("after");  // still safe: the memory lives until the end of the frame
        }
    };
    auto* late = engine.CreateRoot("late")->AddComponent<SelfDestroyer>();
    late->label = "late";
    auto* now = engine.CreateRoot("now")->AddComponent<SelfDestroyer>();
    now->label = "now";
    now->immediate = true;
    Ref<Component> lateRef(late), nowRef(now);
    engine.Step(kDt);
    EXPECT_EQ(nowRef, nullptr);
    EXPECT_EQ(lateRef, nullptr);
    EXPECT_EQ(Without(Journal(), {"create", "enable", "start"}),
              (Lines{"late:update", "late:after", "now:update", "now:disable", "now:destroy", "now:after",
                     "late:late", "late:disable", "late:destroy"}));
    engine.Step(kDt);
    EXPECT_EQ(engine.ComponentCount(), 0u);
}

TEST_F(EngineTest, DestroyRunsHooksOnceForTheWholeSubtree) {
    Probe* root = MakeProbe("root");
    MakeProbe("kid", root->object());
    engine.Destroy(root->object());
    engine.Destroy(root->object());  // twice is harmless
    engine.Step(kDt);
    EXPECT_EQ(Without(Journal(), {"create", "enable", "start", "update", "late"}),
              (Lines{"root:disable", "kid:disable", "root:destroy", "kid:destroy"}));
    EXPECT_TRUE(engine.SceneRoots().empty());
}

TEST_F(EngineTest, PauseAndResumeReachEveryLiveComponent) {
    MakeProbe("a");
    Probe* hidden = MakeProbe("b");
    hidden->SetEnabled(false);
    engine.Step(kDt);
    Journal().clear();
    engine.QueuePause(true);
    engine.QueuePause(false);
    engine.Step(kDt);
    EXPECT_EQ(Without(Journal(), {"update", "late"}), (Lines{"a:pause", "a:resume"}));
}

TEST_F(EngineTest, TransformsCompose) {
    SceneObject* parent = engine.CreateRoot("parent");
    parent->SetLocalPosition({10, 5});
    parent->SetLocalScale({2, 2, 1});
    SceneObject* child = engine.CreateObject("child", parent);
    child->SetLocalPosition({1, 1});
    EXPECT_EQ(child->position(), (Vec3{12, 7, 0}));
    child->SetPosition({0, 0});
    EXPECT_EQ(child->localPosition(), (Vec3{-5, -2.5f, 0}));
    child->SetParent(nullptr);  // keeps its world position
    EXPECT_EQ(child->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(engine.SceneRoots().size(), 2u);
    EXPECT_EQ(engine.Find("child"), child);
    child->SetParent(parent, false);
    EXPECT_EQ(engine.Find("parent/child"), child);
    EXPECT_EQ(child->Path(), "parent/child");
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

// A component first enabled in a frame whose end loads another scene is freed before its first
// start; the start queue must not read it afterwards.
TEST(EngineSceneChange, ComponentWaitingToStartWhenItsSceneGoes) {
    struct Leaver : Component {
        void OnUpdate() override {
            if (done) return;
            done = true;
            Engine::Current().CreateRoot("late")->AddComponent<Probe>();  // waits to start next frame
            Scenes::Load("B");
        }
        bool done = false;
    };
    struct Source : SceneSource {
        bool BuildScene(const std::string& name) override {
            if (name == "A") Engine::Current().CreateRoot("leaver")->AddComponent<Leaver>();
            return true;
        }
        SceneObject* Instantiate(const TemplateAsset&, SceneObject*) override { return nullptr; }
    } source;
    Engine engine;
    engine.SetSceneSource(&source);
    engine.SetBuild({"A", "B"});
    ASSERT_TRUE(engine.LoadSceneNow("A"));
    engine.Step(1.0 / 60);  // starts the leaver
    engine.Step(1.0 / 60);  // it makes the late probe and asks for B; the load frees both
    engine.Step(1.0 / 60);  // the start queue must skip the freed probe (AddressSanitizer would tell)
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    EXPECT_EQ(engine.Find("late"), nullptr);
}

}  // namespace
}  // namespace vel::test
