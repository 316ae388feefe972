#include <gtest/gtest.h>

#include <memory>

#include "Probe.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace vel::test {
namespace {

// Counts the frames it was updated in, and notes the frame time its own engine reports.
struct Clocked : Component {
    int updates = 0;
    double seen = 0;
    void OnUpdate() override {
        ++updates;
        seen = Time::Now();
    }
};

// A world with input, audio, a camera, a canvas and a clocked object.
struct Stage {
    std::unique_ptr<InputSystem> input = std::make_unique<InputSystem>();
    std::unique_ptr<AudioSystem> audio;
    Clocked* clocked = nullptr;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};
Stage Populate(Engine& engine) {
    // Makes the given engine current while its objects are built, whichever one was current
    // before.
    Engine::Scope use(engine);
    Stage s;
    engine.AddService(s.input.get());
    s.audio = AudioSystem::Install(engine, /*realDevice=*/false);
    s.clocked = engine.CreateRoot("clock")->AddComponent<Clocked>();
    s.camera = engine.CreateRoot("camera")->AddComponent<Camera>();
    SceneObject* ui = engine.CreateRoot("Canvas");
    s.canvas = ui->AddComponent<Canvas>();
    ui->AddComponent<RectTransform>();
    return s;
}

TEST(TwoEnginesTest, RunSideBySideWithTheirOwnObjectsTimeInputAndLists) {
    auto a = std::make_unique<Engine>();
    Stage sa = Populate(*a);
    auto b_ = std::make_unique<Engine>();  // made last: current outside frames
    Engine& b = *b_;
    Stage sb = Populate(b);

    // The engines take different numbers of steps, so a shared clock or update list would give
    // wrong counts on both sides.
    for (int i = 0; i < 3; ++i) a->Step(kDt);
    b.Step(kDt);
    EXPECT_EQ(sa.clocked->updates, 3);
    EXPECT_EQ(sb.clocked->updates, 1);
    EXPECT_DOUBLE_EQ(sa.clocked->seen, 3 * kDt);
    EXPECT_DOUBLE_EQ(sb.clocked->seen, kDt);
    EXPECT_DOUBLE_EQ(Time::Now(), kDt);  // b is current
    {
        Engine::Scope use(*a);
        EXPECT_EQ(Time::Frame(), 3u);
        EXPECT_EQ(Camera::Main(), sa.camera);
        EXPECT_EQ(Canvas::Roots(), std::vector<Canvas*>{sa.canvas});
        EXPECT_EQ(AudioSystem::Current(), sa.audio.get());
        // A handle taken in one engine reads null in the other.
        Ref<Component> fromA(sa.clocked);
        EXPECT_EQ(fromA.get(), sa.clocked);
        // Nested inside the scope on a, so b answers from here to the end of the block.
        Engine::Scope other(b);
        EXPECT_EQ(fromA.get(), nullptr);
        EXPECT_EQ(Camera::Main(), sb.camera);
        EXPECT_EQ(Canvas::Roots(), std::vector<Canvas*>{sb.canvas});
        EXPECT_EQ(AudioSystem::Current(), sb.audio.get());
    }

    // Input, scripted draws and layout go to the engine they were given to.
    {
        Engine::Scope use(*a);
        Input::InjectPress({10, 20});
        Random::Script({4});
        UiSystem::SetScreenSize({400, 800});
    }
    // b steps before a does, so a press or scripted draw that went to the wrong engine would show
    // up here first.
    b.Step(kDt);
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(UiSystem::ScreenSize().x, 1080);
    a->Step(kDt);
    {
        Engine::Scope use(*a);
        EXPECT_TRUE(Input::PointerHeld());
        // The 4 scripted on a is still waiting, since b's step did not use it.
        EXPECT_EQ(Random::Range(0, 9), 4);
        EXPECT_EQ(UiSystem::ScreenSize().x, 400);
    }

    // One engine going leaves the other whole.
    a.reset();
    EXPECT_EQ(&Engine::Current(), &b);
    b.Step(kDt);
    // One step from each of the three b.Step calls; the steps of a add nothing.
    EXPECT_EQ(sb.clocked->updates, 3);
    EXPECT_EQ(Camera::Main(), sb.camera);
    EXPECT_EQ(Canvas::Roots(), std::vector<Canvas*>{sb.canvas});
    // sb is declared after b_ and would be destroyed first, so the engine is ended by hand while
    // its input system still exists.
    b_.reset();
}

// What an engine uses (renderer, content store, data folder, log) is its own; one made while no engine
// runs serves engines without one; and either side may go first without the other reading it.
TEST(TwoEnginesTest, RendererStoreFolderAndLogFollowTheEngineWhicheverGoesFirst) {
    Log::SetEcho(false);
    Log::Clear();
    const auto processFolder = Files::DataFolder();
    AssetStore processStore("process-content");  // no engine runs yet
    auto a = std::make_unique<Engine>();
    AssetStore ownStore("a-content");
    Files::SetDataFolder("a-data");
    auto ownRenderer = std::make_unique<Renderer>(RendererOptions{.screenWidth = 8, .screenHeight = 8});
    std::string error;
    ASSERT_TRUE(ownRenderer->Open(error)) << error;
    Log::Error("from a");
    auto b = std::make_unique<Engine>();  // current now, with nothing of its own
    EXPECT_EQ(AssetStore::Current(), &processStore);
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_EQ(Files::DataFolder(), processFolder);
    EXPECT_FALSE(Log::Contains("from a"));
    {
        Engine::Scope use(*a);
        EXPECT_EQ(AssetStore::Current(), &ownStore);
        EXPECT_EQ(Renderer::Current(), ownRenderer.get());
        EXPECT_EQ(Files::DataFolder(), "a-data");
        EXPECT_TRUE(Log::Contains("from a"));
    }
    // Its engine goes first: the renderer is current to nobody, and goes later without harm; the
    // engine's lines join the process's.
    a.reset();
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_TRUE(Log::Contains("from a"));
    ownRenderer.reset();
    // A renderer that goes first leaves its engine with none.
    auto bRenderer = std::make_unique<Renderer>(RendererOptions{.screenWidth = 8, .screenHeight = 8});
    ASSERT_TRUE(bRenderer->Open(error)) << error;
    EXPECT_EQ(Renderer::Current(), bRenderer.get());
    bRenderer.reset();
    EXPECT_EQ(Renderer::Current(), nullptr);
    b.reset();
    Log::Clear();
}

TEST(TwoEnginesTest, ANewEngineStartsFromNothing) {
    {
        Engine first;
        Stage s = Populate(first);
        first.Step(kDt);
        Input::InjectPress({1, 1});
        Random::Script({1, 2});
        // s goes before first at the end of the block, so the engine has to drop the input system
        // now. The press and both scripted draws are left unused on purpose, to see whether they
        // leak into the next engine.
        first.RemoveService(s.input.get());
    }
    Engine next;
    EXPECT_EQ(Time::Frame(), 0u);
    EXPECT_EQ(Time::Now(), 0);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Canvas::Roots().empty());
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(InputField::Focused(), nullptr);
    next.Step(kDt);
    EXPECT_FALSE(Input::PointerHeld());
}

}  // namespace
}  // namespace vel::test
