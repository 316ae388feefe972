#include "RenderFixture.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/WorldDrawable.h"

namespace vel::test {
namespace {

TEST_F(RenderTest, ClearsToTheCameraBackground) {
    camera->backgroundColor = {0, 0, 1, 1};
    Image frame = Frame();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 400);
    EXPECT_EQ(At(frame, 0, 0), kBlue);
    EXPECT_EQ(At(frame, 199, 399), kBlue);
}

TEST_F(RenderTest, SpriteLandsWhereTheCameraPutsIt) {
    // 20 × 20 pixels at 100 pixels per unit: 0.2 units, centred on its object.
    camera->object()->SetPosition({1, 1, -10});
    AddSprite("S", SolidSprite(20, 20, kRed), {1.5f, 2.0f});
    const Vec2 centre = camera->WorldToScreen({1.5f, 2.0f});
    EXPECT_EQ(centre, (Vec2{150, 100}));
    Image frame = Frame();
    EXPECT_EQ(At(frame, 150, 100), kRed);
    EXPECT_EQ(At(frame, 141, 91), kRed);     // inside the top-left corner
    EXPECT_EQ(At(frame, 139, 100), kBlack);  // just left of it
    EXPECT_EQ(At(frame, 150, 111), kBlack);  // just below it
}

TEST_F(RenderTest, PivotAndScalePlaceThePicture) {
    // Pivot at the bottom-left: the picture grows up and to the right of the object's position.
    SceneObject* parent = engine.CreateRoot("Parent");
    parent->SetLocalScale({2, 2, 1});
    auto* s = AddSprite("S", SolidSprite(10, 10, kGreen, {0, 0}), {0, 0}, 0, parent);
    EXPECT_EQ(s->WorldSize(), (Vec2{0.2f, 0.2f}));
    Image frame = Frame();
    // The object sits at the screen centre (100, 200); the picture spans 20 pixels up and right.
    EXPECT_EQ(At(frame, 101, 199), kGreen);
    EXPECT_EQ(At(frame, 119, 181), kGreen);
    EXPECT_EQ(At(frame, 99, 199), kBlack);
    EXPECT_EQ(At(frame, 101, 201), kBlack);
    EXPECT_EQ(At(frame, 121, 190), kBlack);
}

TEST(CameraView, ScreenAndWorldRoundTrip) {
    const CameraView views[] = {
        {{0, 0}, 5, {1080, 1920}},
        {{3.5f, -2}, 9.6f, {1080, 1920}},
        {{-1, 4}, 0.75f, {540, 960}},
    };
    const Vec2 points[] = {{0, 0}, {1080, 1920}, {13.25f, 700.5f}, {-40, 2000}};
    for (const auto& v : views) {
        for (Vec2 p : points) {
            const Vec2 back = v.WorldToScreen(v.ScreenToWorld(p));
            EXPECT_NEAR(back.x, p.x, 1e-3) << v.orthographicSize;
            EXPECT_NEAR(back.y, p.y, 1e-3) << v.orthographicSize;
        }
        // The camera's position is the screen centre; the top edge is orthographicSize above it.
        EXPECT_EQ(v.WorldToScreen(v.center), (Vec2{v.screen.x / 2, v.screen.y / 2}));
        const Vec2 top = v.ScreenToWorld({v.screen.x / 2, 0});
        EXPECT_NEAR(top.y, v.center.y + v.orthographicSize, 1e-4);
    }
}

TEST_F(RenderTest, SortingOrderThenHierarchyOrder) {
    // Overlapping pictures: the higher order is drawn later whatever the hierarchy says, and among
    // equal orders the later object in the hierarchy is drawn later.
    AddSprite("HighFirst", SolidSprite(40, 40, kRed), {0, 0}, 5);
    AddSprite("Low", SolidSprite(40, 40, kGreen), {0, 0}, 1);
    AddSprite("EqualA", SolidSprite(20, 20, kGreen), {1, 0}, 2);
    SceneObject* group = engine.CreateRoot("Group");
    AddSprite("EqualB", SolidSprite(20, 20, kBlue), {1, 0}, 2, group);
    Image frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), kRed);
    camera->object()->SetPosition({0.5f, 0, 0});
    frame = Frame();
    EXPECT_EQ(At(frame, 150, 200), kBlue);  // EqualB is later in the hierarchy
    EXPECT_EQ(renderer.stats().sprites, 4);
}

TEST_F(RenderTest, ScaledAndMirroredPicturesStayTheSameFrameAfterFrame) {
    // Left half red, right half green. The first frame scales it directly, later ones reuse a copy
    // scaled once: every frame must show the same pixels.
    Image img = Solid(20, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) img.Pixel(x, y)[0] = 0, img.Pixel(x, y)[1] = 255;
    auto* s = AddSprite("S", Sprite::FromWholeImage(img), {0, 0});
    s->object()->SetLocalScale({3, 2, 1});  // 60 × 20 pixels
    s->flipX = true;
    Image first = Frame();
    EXPECT_EQ(At(first, 75, 200), kGreen);  // mirrored: green on the left, red on the right
    EXPECT_EQ(At(first, 125, 200), kRed);
    EXPECT_EQ(At(first, 70, 200), kGreen);
    EXPECT_EQ(At(first, 69, 200), kBlack);
    EXPECT_EQ(At(first, 129, 200), kRed);
    EXPECT_EQ(At(first, 131, 200), kBlack);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame().rgba, first.rgba) << "frame " << i + 2;
    // A negative scale mirrors again: with flipX, back to the picture as drawn.
    s->object()->SetLocalScale({-3, 2, 1});
    Image back = Frame();
    EXPECT_EQ(At(back, 75, 200), kRed);
    EXPECT_EQ(At(back, 125, 200), kGreen);
    EXPECT_EQ(Frame().rgba, back.rgba);
}

TEST(RendererLifetime, SpritesOutliveTheRendererAndDrawOnTheNextOne) {
    // Made before any renderer exists (as loaders and the content check make them).
    auto sprite = SolidSprite(20, 20, kRed);
    auto drawOnce = [&] {
        Engine engine;
        Renderer renderer{RendererOptions{.screenWidth = 100, .screenHeight = 100}};
        std::string error;
        EXPECT_TRUE(renderer.Open(error)) << error;
        engine.AddService(&renderer);
        engine.CreateRoot("Cam")->AddComponent<Camera>()->orthographicSize = 0.5f;
        engine.CreateRoot("S")->AddComponent<SpriteRenderer>()->sprite = sprite;
        engine.Step(kFrame);
        engine.Step(kFrame);
        return At(renderer.ReadFrame(), 50, 50);
    };
    EXPECT_EQ(drawOnce(), kRed);
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_EQ(drawOnce(), kRed);  // a new renderer makes its own copy of the texture
}

TEST_F(RenderTest, UiPassDrawsOverTheWorldWithNestedClips) {
    AddSprite("World", SolidSprite(200, 400, kRed), {0, 0}, 1000);
    renderer.SetUiPass([] {
        Draw::PushClip({10, 10, 100, 100});
        Draw::PushClip({50, 50, 100, 100});  // intersects to 50..110
        EXPECT_EQ(Draw::CurrentClip(), (Rect{50, 50, 60, 60}));
        Draw::FillRect({0, 0, 200, 400}, {0, 1, 0, 1});
        Draw::PopClip();
        Draw::PushClip({150, 150, 10, 10});  // outside the outer clip: nothing shows
        Draw::FillRect({0, 0, 200, 400}, {0, 0, 1, 1});
        Draw::PopClip();
        Draw::PopClip();
        Draw::FillRect({0, 390, 10, 10}, {0, 0, 1, 0.5f});
    });
    Image frame = Frame();
    EXPECT_EQ(At(frame, 50, 50), kGreen);
    EXPECT_EQ(At(frame, 109, 109), kGreen);
    EXPECT_EQ(At(frame, 110, 110), kRed);
    EXPECT_EQ(At(frame, 49, 60), kRed);
    EXPECT_EQ(At(frame, 155, 155), kRed);
    const Rgba half = At(frame, 5, 395);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 128, 2);
}

TEST_F(RenderTest, HiddenAndDisabledSpritesAreNotDrawn) {
    auto* a = AddSprite("A", SolidSprite(20, 20, kRed), {0, 0});
    auto* b = AddSprite("B", SolidSprite(20, 20, kGreen), {0.5f, 0});
    a->object()->SetActive(false);
    b->SetEnabled(false);
    Image frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), kBlack);
    EXPECT_EQ(At(frame, 150, 200), kBlack);
}

TEST_F(RenderTest, ColourMultipliesThePicture) {
    auto* s = AddSprite("S", SolidSprite(20, 20, {255, 255, 255, 255}), {0, 0});
    s->color = {1, 0.5f, 0, 1};
    Image frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), (Rgba{255, 128, 0, 255}));
    s->color = {1, 1, 1, 0.5f};
    frame = Frame();
    const Rgba half = At(frame, 100, 200);
    EXPECT_NEAR(half.r, 128, 2);
}

class Capturer : public Component {
  public:
    static void Describe(Schema<Capturer>&) {}
    Renderer* renderer = nullptr;
    std::filesystem::path file;
    SpriteRenderer* sprite = nullptr;
    int frames = 0;
    void OnUpdate() override {
        if (++frames == 3) {
            sprite->color = {0, 1, 0, 1};  // this frame is drawn green
            renderer->CaptureToFile(file);
        }
    }
};
VEL_REGISTER(Capturer);

TEST_F(RenderTest, CaptureWritesTheFrameDrawnThatFrame) {
    ScratchFolder dir("capture");
    auto* s = AddSprite("S", SolidSprite(20, 20, {255, 255, 255, 255}), {0, 0});
    s->color = {1, 0, 0, 1};
    auto* cap = engine.CreateRoot("Capturer")->AddComponent<Capturer>();
    cap->renderer = &renderer;
    cap->file = dir.path() / "shot.png";
    cap->sprite = s;
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    ASSERT_EQ(cap->frames, 3);
    s->color = {0, 0, 1, 1};
    engine.Step(kFrame);  // draws blue; the file keeps the green frame
    BackgroundWrites::Wait();
    Image saved;
    std::string error;
    ASSERT_TRUE(Png::DecodeFile(cap->file, saved, error)) << error;
    ASSERT_EQ(saved.width, 200);
    ASSERT_EQ(saved.height, 400);
    EXPECT_EQ(At(saved, 100, 200), kGreen);
    EXPECT_EQ(At(saved, 0, 0), kBlack);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png.tmp"));
    EXPECT_EQ(At(renderer.ReadFrame(), 100, 200), kBlue);
}

TEST_F(RenderTest, ScreenshotByNameLandsInTheDataFolder) {
    ScratchFolder dir("shots");
    const auto previous = Files::DataFolder();
    Files::SetDataFolder(dir.path());
    AddSprite("S", SolidSprite(20, 20, kRed), {0, 0});
    engine.Step(kFrame);
    ScreenCapture::CaptureScreenshot("Dressup Game Screenshot 0.png");
    ScreenCapture::CaptureScreenshot("../escape.png");
    engine.Step(kFrame);
    // No explicit wait: reading through Files waits for the background write.
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Files::Read("Dressup Game Screenshot 0.png", bytes, error)) << error;
    Image saved;
    ASSERT_TRUE(Png::Decode(bytes, saved, error)) << error;
    EXPECT_EQ(At(saved, 100, 200), kRed);
    EXPECT_EQ(Files::List("*.png"), (std::vector<std::string>{"Dressup Game Screenshot 0.png"}));
    EXPECT_TRUE(Log::Contains("refused file name"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.png"));
    Files::SetDataFolder(previous);
}

TEST_F(RenderTest, FailedCaptureIsLogged) {
    engine.Step(kFrame);
    renderer.CaptureToFile("/nonexistent-velmora-dir/shot.png");
    engine.Step(kFrame);
    BackgroundWrites::Wait();
    engine.Step(kFrame);
    EXPECT_TRUE(Log::Contains("screen capture"));
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

// Pictures under an opaque one that fills the screen are neither drawn nor made; one that leaves a
// gap, or lets the ones below show through, does not hide them.
TEST_F(RenderTest, PicturesHiddenUnderAFullScreenBackdropAreSkipped) {
    bool made = false;
    auto hidden = Sprite::Deferred(
        40, 40,
        [&made](Image& out, std::string&) {
            made = true;
            out = Solid(40, 40, kRed);
            return true;
        },
        "hidden");
    AddSprite("Under", hidden, {0, 0}, 0);
    SpriteRenderer* cover = AddSprite("Backdrop", SolidSprite(220, 420, kBlue), {0, 0}, 1);
    AddSprite("Over", SolidSprite(20, 20, kGreen), {0, 0}, 2);
    Image f = Frame();
    EXPECT_FALSE(made);
    EXPECT_EQ(renderer.stats().sprites, 2);
    EXPECT_EQ(At(f, 5, 5), kBlue);
    EXPECT_EQ(At(f, 100, 200), kGreen);

    cover->color = {1, 1, 1, 0.5f};  // see-through: what is under it shows
    Frame();
    EXPECT_TRUE(made);
    EXPECT_EQ(renderer.stats().sprites, 3);
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

// Draws one picture with the interface's Draw function, where a camera's zoom plays no part.
class InterfacePicture : public Component, public WorldDrawable {
  public:
    std::shared_ptr<Sprite> sprite;
    Rect at;
    int DrawOrder() const override { return 0; }
    void DrawWorld(const CameraView&) override { Draw::Picture(*sprite, at); }
};

// A 160 × 80 document: red left half, blue right half, made at whatever size is asked.
struct Document {
    int wholeMade = 0;
    std::vector<std::pair<int, int>> sizesMade;
    static Image At(int w, int h) {
        Image img = Solid(w, h, kRed);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x) {
                uint8_t* px = img.Pixel(x, y);
                px[0] = 0;
                px[2] = 255;
            }
        return img;
    }
    std::shared_ptr<vel::Sprite> Make() {
        return Sprite::Deferred(
            160, 80,
            [this](Image& out, std::string&) {
                ++wholeMade;
                out = At(160, 80);
                return true;
            },
            "doc", {0.5f, 0.5f}, 100.0f,
            [this](int w, int h, Image& out, std::string&) {
                sizesMade.emplace_back(w, h);
                out = At(w, h);
                return true;
            });
    }
};

// Drawn at half its size or less on the interface, a document is made at a level (its size halved
// until the next halving would be smaller than the drawing), not whole; the pixels of a drawing
// depend only on its size, whatever was drawn before; a picture wholly off the screen is not made.
TEST_F(RenderTest, InterfacePicturesDrawnSmallAreMadeSmall) {
    Document doc, fresh;
    auto* p = engine.CreateRoot("P")->AddComponent<InterfacePicture>();
    p->sprite = doc.Make();
    p->at = {10, 10, 36, 18};  // a quarter: level 2 (40 × 20)
    Frame();
    EXPECT_EQ(doc.wholeMade, 0);
    EXPECT_EQ(doc.sizesMade, (std::vector<std::pair<int, int>>{{40, 20}}));

    p->at = {10, 10, 70, 35};  // level 1 (80 × 40)
    Frame();
    p->at = {10, 10, 36, 18};
    const Image after = Frame();
    EXPECT_EQ(doc.wholeMade, 0);
    EXPECT_EQ(doc.sizesMade.size(), 2u);  // both levels kept

    p->sprite = fresh.Make();  // the same drawing with nothing drawn before it
    EXPECT_EQ(LargestDifference(Frame(), after), 0);
    EXPECT_EQ(At(after, 12, 20), kRed);
    EXPECT_EQ(At(after, 43, 20), kBlue);

    p->at = {10, 10, 160, 80};  // its own size: made whole
    Frame();
    EXPECT_EQ(fresh.wholeMade, 1);

    Document away;
    p->sprite = away.Make();
    p->at = {-200, 10, 36, 18};
    Frame();
    EXPECT_EQ(away.wholeMade + static_cast<int>(away.sizesMade.size()), 0);
}

}  // namespace
}  // namespace vel::test
