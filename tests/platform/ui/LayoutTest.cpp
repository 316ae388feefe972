/*
 * Checks the path from anchors, pivot, position and size to screen rectangles, and from there to
 * draw order and hits. Each test builds boxes under a canvas whose reference size is 1080 x 1920,
 * runs a layout pass and compares the results with worked-out values. Layout also writes the
 * objects' transforms, and a transform moved by code moves the rectangle in turn. The inputs
 * measure y upwards, while the resulting rectangles measure it downwards.
 */
#include "UiTestScene.h"

namespace vel::test {
namespace {

class LayoutTest : public UiTestScene {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceRectangles) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // screen pixels, y down
    };
    // The size is added to the span between the anchors: with both anchors in one point it is the
    // size itself, while stretched over the screen -80 gives 1080 - 80 = 1000 wide. For the bottom
    // bar, the lower edge lies 10 above the screen's end, at 1910, so its top is 1910 - 200 =
    // 1710.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"offset up and right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         {540, 860, 200, 100}},
        {"pivot at bottom-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {200, 100},
         {540, 860, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 150}, {770, 20, 300, 150}},
        {"stretched with 40 margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {40, 40, 1000, 1840}},
        {"bottom bar, full width", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200}, {0, 1710, 1080, 200}},
    };
    for (const auto& c : cases) {
        SceneObject* o = Box(c.what, nullptr, c.pos, c.size);
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        UiSystem::Layout();
        EXPECT_EQ(rt->screenRect(), c.expected) << c.what;
        // The transform holds the pivot's place on screen.
        Vec3 p = o->position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x + c.pivot.x * c.expected.w) << c.what;
        // The pivot's y counts from the bottom, hence 1 - y. With the pivot at bottom-left the
        // rectangle's top is 860 and the pivot's place is 860 + 100 = 960, the screen's centre.
        EXPECT_FLOAT_EQ(p.y, c.expected.y + (1 - c.pivot.y) * c.expected.h) << c.what;
        engine.DestroyImmediate(o);
    }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    SceneObject* panel = Box("Panel", nullptr, {0, 0}, {600, 400});
    SceneObject* corner = Box("Corner", panel, {0, 0}, {100, 100}, {0, 1});
    corner->GetComponent<RectTransform>()->pivot = {0, 1};
    SceneObject* fill = Box("Fill", panel, {0, 0}, {-20, -20});
    fill->GetComponent<RectTransform>()->Stretch();
    // Set after Stretch() so that this is the size laid out: 20 less than the panel each way, or a
    // margin of 10 on each side.
    fill->GetComponent<RectTransform>()->sizeDelta = {-20, -20};
    UiSystem::Layout();
    EXPECT_EQ(ScreenRect(panel), (Rect{240, 760, 600, 400}));
    EXPECT_EQ(ScreenRect(corner), (Rect{240, 760, 100, 100}));
    EXPECT_EQ(ScreenRect(fill), (Rect{250, 770, 580, 380}));
}

TEST_F(LayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    SceneObject* o = Box("Box", nullptr, {100, 0}, {200, 100});
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        Rect expected;
    };
    // A match of 0 scales by width, 1 by height, and values between mix the logarithms of both. On
    // the square screen the two scales are 1 and 1080 / 1920 = 0.5625, and half-way is their
    // geometric mean, sqrt(0.5625) = 0.75, not the average 0.78.
    const Case cases[] = {
        {{540, 960}, 0, 0.5f, {270, 455, 100, 50}},       // same shape, half size
        {{1080, 2340}, 0, 1, {540, 1120, 200, 100}},      // taller phone: width kept, more height
        {{1080, 2340}, 1, 2340.0f / 1920, {0, 0, 0, 0}},  // height matched: checked through the scale
        {{1080, 1080}, 0.5f, 0.75f, {0, 0, 0, 0}},        // square screen: half-way in log terms
    };
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        UiSystem::SetScreenSize(c.screen);
        UiSystem::Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas size is in layout units, so multiplying it by the scale must give the screen
        // back: 1440 * 0.75 = 1080 on the square screen.
        Vec2 size = canvas->SizeFor(c.screen);
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2f);
        Rect r = ScreenRect(o);
        EXPECT_NEAR(r.w, 200 * c.scale, 1e-3f);
        EXPECT_NEAR(r.x + r.w / 2, c.screen.x / 2 + 100 * c.scale, 1e-3f);
        // A zero width marks the cases without an exact rectangle; for them the checks above have
        // to do.
        if (c.expected.w > 0) {
            EXPECT_EQ(r, c.expected);
        }
    }
}

TEST_F(LayoutTest, ObjectScaleShrinksChildrenAroundThePivot) {
    SceneObject* popup = Box("Popup", nullptr, {0, 0}, {400, 400});
    SceneObject* button = Box("Button", popup, {100, 100}, {100, 50});
    popup->SetLocalScale({0.5f, 0.5f, 1});
    UiSystem::Layout();
    EXPECT_EQ(ScreenRect(popup), (Rect{440, 860, 200, 200}));
    // The parent's scale halves the offset as well as the size: the centre lands at (540 + 50, 960
    // - 50) = (590, 910), and a 50 x 25 box around it starts at (565, 897.5).
    EXPECT_EQ(ScreenRect(button), (Rect{565, 897.5f, 50, 25}));
}

TEST_F(LayoutTest, MovingTheTransformFromCodeMovesTheRectangle) {
    // A tool dragged by its position and put back by its local position, as the make-up tools do.
    SceneObject* list = Box("List", nullptr, {0, -500}, {800, 200});
    SceneObject* tool = Box("Tool", list, {-200, 0}, {100, 150});
    UiSystem::Layout();
    // The layout has to run first, since it writes the local position that is saved here.
    const Vec3 resting = tool->localPosition();
    const Rect restingRect = ScreenRect(tool);

    tool->SetPosition({100, 300, 0});
    UiSystem::Layout();
    EXPECT_EQ(ScreenRect(tool), (Rect{50, 225, 100, 150}));
    EXPECT_EQ(tool->position(), (Vec3{100, 300, 0}));  // kept exactly as set

    tool->SetLocalPosition(resting);
    UiSystem::Layout();
    Step();
    // The local position must come back exactly, while the rectangle, worked out again from it,
    // may differ by rounding.
    EXPECT_EQ(tool->localPosition(), resting);
    Rect back = ScreenRect(tool);
    EXPECT_NEAR(back.x, restingRect.x, 1e-3f);
    EXPECT_NEAR(back.y, restingRect.y, 1e-3f);
}

TEST_F(LayoutTest, HiddenObjectsAreNotLaidOutOrDrawn) {
    SceneObject* panel = ImageBox("Panel", nullptr, {0, 0}, {100, 100});
    SceneObject* inner = ImageBox("Inner", panel, {0, 0}, {50, 50});
    UiSystem::Layout();
    EXPECT_EQ(UiSystem::DrawList().size(), 2u);
    panel->SetActive(false);
    UiSystem::Layout();
    EXPECT_TRUE(UiSystem::DrawList().empty());
    // The inner object is still active itself; its hidden parent is enough to keep it out of the
    // layout.
    EXPECT_FALSE(UiSystem::WasLaidOut(inner->GetComponent<RectTransform>()));
    panel->SetActive(true);
    // Turning off the image alone leaves its object active, so just one entry drops out of the
    // draw list.
    inner->GetComponent<UiImage>()->SetEnabled(false);
    UiSystem::Layout();
    EXPECT_EQ(UiSystem::DrawList().size(), 1u);
}

TEST_F(LayoutTest, CanvasesDrawBySortingOrder) {
    SceneObject* other = engine.CreateRoot("Overlay");
    auto* overlay = other->AddComponent<Canvas>();
    overlay->sortingOrder = 5;
    SceneObject* top = engine.CreateObject("Top", other);
    top->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    top->AddComponent<UiImage>();
    SceneObject* below = ImageBox("Below", nullptr, {0, 0}, {100, 100});
    UiSystem::Layout();
    ASSERT_EQ(UiSystem::DrawList().size(), 2u);
    // The list runs from back to front, so its last entry is the topmost image, and a hit test at
    // a shared point has to agree with it.
    EXPECT_EQ(UiSystem::DrawList()[1]->object(), top);
    EXPECT_EQ(UiSystem::Raycast({540, 960})->object(), top);
    overlay->sortingOrder = -1;
    UiSystem::Layout();
    EXPECT_EQ(UiSystem::Raycast({540, 960})->object(), below);
}

}  // namespace
}  // namespace vel::test
