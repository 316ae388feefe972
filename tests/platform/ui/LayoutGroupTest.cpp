/*
 * Checks how a layout group places its children as a column, a row and a grid, how it sizes a
 * scroll view's content, and when it leaves a child where code has put it. The tests change the
 * group or its children, run a layout pass and compare screen rectangles. A change shows in those
 * rectangles after the next layout, so each group of checks follows one.
 */
#include "UiTestScene.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"

namespace vel::test {
namespace {

class LayoutGroupTest : public UiTestScene {
  protected:
    // A 500 x 400 panel at the screen's centre (screen x 290..790, y 760..1160).
    void SetUp() override {
        UiTestScene::SetUp();
        panel = Box("Panel", nullptr, {0, 0}, {500, 400});
        group = panel->AddComponent<LayoutGroup>();
        // With this padding the first child's top-left corner falls at (290 + 10, 760 + 10) =
        // (300, 770).
        group->paddingLeft = group->paddingTop = 10;
        group->spacing = {5, 5};
    }
    SceneObject* Child(Vec2 size) { return ImageBox("Item" + std::to_string(count++), panel, {0, 0}, size); }

    SceneObject* panel = nullptr;
    LayoutGroup* group = nullptr;
    int count = 0;
};

TEST_F(LayoutGroupTest, ColumnsRowsAndGrids) {
    SceneObject* a = Child({100, 50});
    SceneObject* b = Child({200, 80});
    SceneObject* hidden = Child({100, 100});
    hidden->SetActive(false);
    SceneObject* c = Child({60, 60});
    UiSystem::Layout();
    // Nothing has set a kind yet, so this is the default, a column. b starts at 770 + 50 + 5 = 825
    // and c at 825 + 80 + 5 = 910: the hidden child takes neither room nor spacing.
    EXPECT_EQ(ScreenRect(a), (Rect{300, 770, 100, 50}));
    EXPECT_EQ(ScreenRect(b), (Rect{300, 825, 200, 80}));
    EXPECT_EQ(ScreenRect(c), (Rect{300, 910, 60, 60}));

    group->kind = LayoutKind::Horizontal;
    UiSystem::Layout();
    // In a row the widths add up: 300 + 100 + 5 = 405 for b, then 405 + 200 + 5 = 610 for c.
    EXPECT_EQ(ScreenRect(b), (Rect{405, 770, 200, 80}));
    EXPECT_EQ(ScreenRect(c), (Rect{610, 770, 60, 60}));

    group->kind = LayoutKind::Grid;
    group->cellSize = {150, 100};  // (490 + 5) / 155: three columns
    hidden->SetActive(true);
    UiSystem::Layout();
    // Grid cells replace the children's own sizes. Columns start at x 300, 455 and 610, and the
    // second row at 770 + 100 + 5 = 875, so c, fourth in order, opens that row.
    EXPECT_EQ(ScreenRect(a), (Rect{300, 770, 150, 100}));
    EXPECT_EQ(ScreenRect(hidden), (Rect{610, 770, 150, 100}));  // shown again, in its place in the order
    EXPECT_EQ(ScreenRect(c), (Rect{300, 875, 150, 100}));
    SceneObject* d = Child({1, 1});
    UiSystem::Layout();
    EXPECT_EQ(ScreenRect(d), (Rect{455, 875, 150, 100}));
}

// Once the panel is destroyed, the fixture's panel and group dangle, so this test must not call
// Child().
TEST_F(LayoutGroupTest, ContentThatFitsItsChildrenScrollsInAView) {
    // The catalogue's case: buttons made at run time into a scroll view's content.
    engine.DestroyImmediate(panel);
    SceneObject* scrollObject = ImageBox("Scroll", nullptr, {0, 0}, {500, 400});
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    SceneObject* content = Box("Content", scrollObject, {0, 0}, {0, 0}, {0, 1});
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    auto* list = content->AddComponent<LayoutGroup>();
    list->stretchChildren = true;
    list->fitContent = true;
    list->spacing = {0, 20};
    scroll->content = crt;
    // The items are made with width 0; the 500 checked below comes from stretchChildren.
    for (int i = 0; i < 5; ++i) ImageBox("Button" + std::to_string(i), content, {0, 0}, {0, 180});
    UiSystem::Layout();
    EXPECT_FLOAT_EQ(crt->size().y, 5 * 180 + 4 * 20);
    EXPECT_EQ(ScreenRect(content->GetChild(4)), (Rect{290, 760 + 4 * 200, 500, 180}));
    // The content is 980 high in a view of 400, so its end is reached by scrolling 580: the last
    // item moves from 1560 to 980, and its bottom meets the view's at 1160.
    scroll->SetVerticalNormalizedPosition(0);
    UiSystem::Layout();
    EXPECT_FLOAT_EQ(ScreenRect(content->GetChild(4)).y, 1160 - 180);
}

TEST_F(LayoutGroupTest, ADraggedChildStaysWhereCodePutsItUntilTheListChanges) {
    SceneObject* tool = Child({100, 100});
    tool->AddComponent<PointerEvents>();
    Child({100, 100});
    UiSystem::Layout();
    // Read after a layout, because it is the layout that gives the child its place in the list.
    const Vec3 resting = tool->localPosition();
    tool->SetPosition({100, 1500, 0});
    UiSystem::Layout();
    // The position is that of the centre pivot, so a 100 x 100 box at (100, 1500) starts at (50,
    // 1450).
    EXPECT_EQ(ScreenRect(tool), (Rect{50, 1450, 100, 100}));
    tool->SetLocalPosition(resting);
    UiSystem::Layout();
    EXPECT_EQ(ScreenRect(tool), (Rect{300, 770, 100, 100}));

    tool->SetPosition({100, 1500, 0});
    UiSystem::Layout();
    Child({100, 100});  // the list changes: every child is placed again
    UiSystem::Layout();
    EXPECT_EQ(ScreenRect(tool), (Rect{300, 770, 100, 100}));
}

}  // namespace
}  // namespace vel::test
