/*
 * Runs UI text, images and masks through the headless renderer, then checks screen rectangles,
 * raster counts and actual pixels. The fixture attaches the renderer to the inherited engine, so
 * each test builds objects, calls Step to lay out and draw them, and only then reads results.
 * Canvas units shrink by half on the way to pixels, and canvas y points up while pixel y points
 * down.
 */
#include "UiTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInstall.h"

namespace vel::test {
namespace {

// Labels drawn by the headless renderer on a 540 x 960 screen (half the reference size).
class UiDrawTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        RendererOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        renderer = std::make_unique<Renderer>(options);
        std::string error;
        ASSERT_TRUE(renderer->Open(error)) << error;
        engine.AddService(renderer.get());
        InstallUiPass(*renderer);
    }
    // The engine holds a raw pointer, and the renderer member is destroyed before the base class's
    // engine, so it is detached first.
    void TearDown() override {
        engine.RemoveService(renderer.get());
        UiTestScene::TearDown();
    }
    Text* Label(const std::string& text, Vec2 pos = {0, 0}) {
        auto* t = Box("Label", nullptr, pos, {800, 200})->AddComponent<Text>();
        t->text = text;
        t->color = {0, 0, 0, 1};
        return t;
    }
    struct Rgba {
        int r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };
    // Reads the whole frame back for one pixel; x and y go straight to Pixel and must lie within
    // the frame.
    Rgba At(int x, int y) {
        Image frame = renderer->ReadFrame();
        const uint8_t* p = frame.Pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels within the rectangle that are darker than the white background.
    int InkIn(Rect r) {
        Image frame = renderer->ReadFrame();
        int ink = 0;
        // Bounds are truncated and half-open: {70, 430, 400, 100} scans x 70..469 and y 430..529.
        // Only the red channel is tested.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (x >= 0 && y >= 0 && x < frame.width && y < frame.height && frame.Pixel(x, y)[0] < 128)
                    ++ink;
        return ink;
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(UiDrawTest, UnchangedTextIsNotRasterisedAgain) {
    // A full-screen image drawn behind the label. The cleared frame is black, so without it every
    // pixel would count as ink.
    auto* background = Box("Background", nullptr, {0, 0}, {0, 0});
    background->GetComponent<RectTransform>()->Stretch();
    background->AddComponent<UiImage>();
    background->SetSiblingIndex(0);
    Text* label = Label("Hello <b>world</b>");
    Step();
    // The counter is static, so the test compares against this value rather than an absolute
    // count.
    const uint64_t after = Text::RasterCount();
    ASSERT_NE(label->Rendered(), nullptr);
    EXPECT_GT(InkIn(label->screenRect()), 100);
    EXPECT_EQ(label->screenRect(), (Rect{70, 430, 400, 100}));
    Step(5);
    label->color = {0.2f, 0, 0, 0.5f};  // a tint: drawn without rasterising again
    Step(5);
    EXPECT_EQ(Text::RasterCount(), after);
    label->text = "Bye";
    // The second frame shows that one change costs one raster, not one per frame.
    Step(2);
    EXPECT_EQ(Text::RasterCount(), after + 1);
    label->fontSize = 60;
    Step();
    EXPECT_EQ(Text::RasterCount(), after + 2);
}

TEST_F(UiDrawTest, InvalidUtf8AndMarkupCharactersDrawSafely) {
    Text* broken = Label("ok \xC3\x28 \xF0\x9F end\xE2\x82");
    Text* literal = Label("", {0, 300});
    literal->SetPlainText("<b>Ann</b>");
    Step();
    // Each broken sequence becomes one U+FFFD: C3 lacks its continuation byte, so the following 28
    // survives as "(", while F0 9F and E2 82 are cut short.
    EXPECT_EQ(broken->ShownText(), "ok \xEF\xBF\xBD( \xEF\xBF\xBD end\xEF\xBF\xBD");
    EXPECT_NE(broken->Rendered(), nullptr);
    EXPECT_EQ(literal->ShownText(), "<b>Ann</b>");
    // Plain text takes more room than the same letters in bold without the tags.
    Text* bold = Label("<b>Ann</b>", {0, -300});
    Step();
    ASSERT_NE(literal->Rendered(), nullptr);
    ASSERT_NE(bold->Rendered(), nullptr);
    // Ten visible characters against three.
    EXPECT_GT(literal->Rendered()->rect.w, bold->Rendered()->rect.w);
}

TEST_F(UiDrawTest, WrapsAtTheRectangleWidth) {
    Text* label = Label("one two three four five six seven eight nine ten");
    label->fontSize = 60;
    Step();
    ASSERT_NE(label->Rendered(), nullptr);
    // This is the height while wrapped over several lines; turning wrap off must make the text
    // wider but lower.
    const float oneLine = label->Rendered()->rect.h;
    EXPECT_LE(label->Rendered()->rect.w, label->screenRect().w + 1);
    label->wrap = false;
    Step();
    EXPECT_GT(label->Rendered()->rect.w, label->screenRect().w);
    EXPECT_LT(label->Rendered()->rect.h, oneLine);
}

TEST_F(UiDrawTest, MasksCutWhatLiesOutsideThemExceptExemptImages) {
    // On this half-size screen the 400 x 400 mask covers x 170..370, y 380..580.
    SceneObject* mask = Box("Mask", nullptr, {0, 0}, {400, 400});
    mask->AddComponent<RectMask>();
    SceneObject* red = ImageBox("Red", mask, {0, 0}, {800, 100});
    red->GetComponent<UiImage>()->color = {1, 0, 0, 1};
    SceneObject* blue = ImageBox("Blue", mask, {0, -150}, {800, 100});
    blue->GetComponent<UiImage>()->color = {0, 0, 1, 1};
    blue->GetComponent<UiImage>()->ignoreParentClip = true;
    SceneObject* green = ImageBox("Green", nullptr, {0, 150}, {800, 100});  // outside the mask
    green->GetComponent<UiImage>()->color = {0, 1, 0, 1};
    Step();
    EXPECT_EQ(At(270, 480), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 480), (Rgba{0, 0, 0, 255}));  // cut off: the cleared frame shows
    // Blue is centred at y 480 + 150 / 2 = 555 and spans x 70..470, so x 100 is visible only
    // because it ignores the mask.
    EXPECT_EQ(At(100, 555), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(100, 405), (Rgba{0, 255, 0, 255}));
}

}  // namespace
}  // namespace vel::test
