#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace vel::test {
namespace {

// A 400 x 400 scroll view at the screen's centre over a list of six 200-high items (1200 high), with a
// vertical scroll bar. At the top the viewport spans screen y 760..1160.
class ScrollTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        view = ImageBox("Scroll", nullptr, {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* c = Box("Content", view, {0, 0}, {0, 1200}, {0, 1});
        content = c->GetComponent<RectTransform>();
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        for (int i = 0; i < 6; ++i) {
            SceneObject* item = ImageBox("Item" + std::to_string(i), c, {0, -100.0f - 200 * i}, {300, 180});
            item->GetComponent<RectTransform>()->anchorMin =
                item->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
            item->AddComponent<Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
            items.push_back(item);
        }
        SceneObject* barObject = ImageBox("Bar", nullptr, {220, 0}, {20, 400});
        bar = barObject->AddComponent<Scrollbar>();
        bar->handleRect = Box("Handle", barObject, {0, 0}, {0, 0})->GetComponent<RectTransform>();
        scroll->verticalScrollbar = bar;
        UiSystem::Layout();
    }
    // Where the content is after the next layout (the draw pass's, without a renderer here).
    float ContentTop() const {
        UiSystem::Layout();
        return content->screenRect().y;
    }

    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<SceneObject*> items;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, PositionRoundTripsThroughCodeAndTheScrollBar) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the start
    EXPECT_FLOAT_EQ(ContentTop(), 760);
    EXPECT_NEAR(bar->size, 400.0f / 1200, 1e-5f);
    EXPECT_FLOAT_EQ(bar->value, 1);

    for (float y : {0.0f, 0.25f, 0.8f}) {
        scroll->SetVerticalNormalizedPosition(y);
        UiSystem::Layout();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), y, 1e-4f);
        EXPECT_NEAR(ContentTop(), 760 - (1 - y) * 800, 1e-2f);
        EXPECT_NEAR(bar->value, y, 1e-4f);
    }
    // Setting the bar's value back to 1 (a panel's scroll reset) shows the start again.
    bar->value = 1;
    UiSystem::Layout();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_NEAR(ContentTop(), 760, 1e-3f);
    // The handle sits at the top of the bar, a third of its height.
    Rect handle = bar->handleRect->screenRect();
    EXPECT_NEAR(handle.y, 760, 1e-3f);
    EXPECT_NEAR(handle.h, 400.0f / 3, 1e-3f);
}

TEST_F(ScrollTest, RevealScrollsJustFarEnoughToShowTheTarget) {
    // Item i spans 770 + 200 i .. 950 + 200 i on screen with the content at its top (760).
    struct Case {
        float from;  // normalised position before
        int item;
        float top;  // the content's top after
    };
    for (const Case& c : {Case{1, 1, 760},     // already inside: nothing moves
                          Case{1, 2, 570},     // below: its bottom comes to the viewport's bottom
                          Case{1, 5, -30},     // the last one, as far as the content reaches
                          Case{0, 0, 750},     // above: its top comes to the viewport's top
                          Case{0, 4, -40}}) {  // inside at the bottom: nothing moves
        scroll->SetVerticalNormalizedPosition(c.from);
        UiSystem::Layout();
        scroll->Reveal(*items[static_cast<size_t>(c.item)]->GetComponent<RectTransform>());
        EXPECT_NEAR(ContentTop(), c.top, 1e-2f) << "item " << c.item << " from " << c.from;
        // Asked once: the list is free to scroll away again.
        scroll->SetVerticalNormalizedPosition(c.from);
        EXPECT_NEAR(ContentTop(), 760 - (1 - c.from) * 800, 1e-2f);
    }
}

TEST_F(ScrollTest, ViewportClipsWhatLiesOutsideIt) {
    // Item 2 lies below the viewport at the start: it is neither hit nor (being clipped) drawn there.
    Vec2 below = Centre(items[2]);
    EXPECT_GT(below.y, 1160);
    EXPECT_EQ(UiSystem::Raycast(below), nullptr);
    auto* image = items[2]->GetComponent<UiImage>();
    EXPECT_TRUE(image->clipped());
    EXPECT_EQ(image->clipRect(), (Rect{340, 760, 400, 400}));
    // Exempt from the clip (a tool dragged out of its list), it is hit again.
    image->ignoreParentClip = true;
    UiSystem::Layout();
    EXPECT_EQ(UiSystem::Raycast(below), image);
}

TEST_F(ScrollTest, DraggingScrollsWithoutClickingTheItemUnderThePointer) {
    Vec2 at = Centre(items[1]);
    Input::InjectPress(at);
    Step();
    for (int i = 1; i <= 6; ++i) {
        Input::InjectMove({at.x, at.y - 50.0f * i});
        Step();
    }
    Input::InjectRelease();
    Step();
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(ContentTop(), 760 - 300, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 800, 1e-4f);
    EXPECT_NEAR(bar->value, 1 - 300.0f / 800, 1e-4f);

    // The content stops at its end however far it is dragged.
    Input::InjectPress(at);
    Input::InjectMove({at.x, at.y - 2000});
    Input::InjectRelease();
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_NEAR(ContentTop(), 760 - 800, 1e-2f);

    // A small wobble under the drag threshold is still a click.
    Vec2 item5 = Centre(items[5]);
    Input::InjectPress(item5);
    Input::InjectMove({item5.x + 4, item5.y + 4});
    Input::InjectRelease();
    Step();
    EXPECT_EQ(clicked, std::vector<int>{5});
}

TEST_F(ScrollTest, WheelAndScrollBarDragMoveTheContent) {
    Input::InjectMove({540, 960});
    Input::InjectWheel(-2);  // towards the player: further down the list
    Step();
    EXPECT_NEAR(ContentTop(), 760 - 80, 1e-2f);
    Input::InjectWheel(5);
    Step();
    EXPECT_NEAR(ContentTop(), 760, 1e-2f);

    // Grabbing the bar at its bottom end moves the list to its end.
    Rect r = bar->object()->GetComponent<RectTransform>()->screenRect();
    Input::InjectPress({r.x + r.w / 2, r.y + r.h - 1});
    Input::InjectRelease();
    Step();
    EXPECT_FLOAT_EQ(bar->value, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, ContentShorterThanTheViewportRestsAtTheTop) {
    content->sizeDelta = {0, 300};
    scroll->SetVerticalNormalizedPosition(0);
    UiSystem::Layout();
    EXPECT_NEAR(ContentTop(), 760, 1e-3f);
    EXPECT_FLOAT_EQ(bar->size, 1);
}

TEST_F(ScrollTest, TheBarShowsOnlyWhileTheContentDoesNotFit) {
    // The list shrinks and grows in turn; the bar and its handle follow in the same layout.
    struct Case {
        float height;
        bool shown;
    };
    for (const Case& c : {Case{1200, true}, Case{400, false}, Case{300, false}, Case{401, true},
                          Case{400.3f, false}, Case{800, true}}) {
        SCOPED_TRACE(c.height);
        content->sizeDelta = {0, c.height};
        UiSystem::Layout();
        EXPECT_EQ(bar->object()->activeSelf(), c.shown);
        EXPECT_EQ(bar->handleRect->object()->activeInHierarchy(), c.shown);
    }
    // Shown again, it is where the list is: the top, a half of the bar.
    EXPECT_FLOAT_EQ(bar->value, 1);
    EXPECT_NEAR(bar->handleRect->screenRect().h, 200, 1e-3f);
    // A bar hidden by its scene (or the game) stays hidden, however long the list.
    bar->object()->SetActive(false);
    content->sizeDelta = {0, 1200};
    UiSystem::Layout();
    UiSystem::Layout();
    EXPECT_FALSE(bar->object()->activeSelf());
}

// A tool in the list as the make-up tools work: pressed, it leaves its list's clip and follows the
// pointer with its grab offset; released, it goes back to where it rested.
struct DraggedTool : Component {
    static void Describe(Schema<DraggedTool>&) {}
    void Down() {
        GetComponent<UiImage>()->ignoreParentClip = true;
        resting = object()->localPosition();
        grab = Input::PointerScreen() - object()->position().xy();
        dragging = true;
    }
    void Up() {
        GetComponent<UiImage>()->ignoreParentClip = false;
        object()->SetLocalPosition(resting);
        dragging = false;
    }
    void OnUpdate() override {
        if (dragging) object()->SetPosition(Input::PointerScreen() - grab);
    }
    Vec3 resting;
    Vec2 grab;
    bool dragging = false;
};

TEST_F(ScrollTest, AToolDraggedOutOfTheListLeavesTheListStill) {
    SceneObject* o = items[0];
    auto* events = o->AddComponent<PointerEvents>();
    auto* tool = o->AddComponent<DraggedTool>();
    events->onPointerDown.AddListener([tool] { tool->Down(); });
    events->onPointerUp.AddListener([tool] { tool->Up(); });
    const Rect resting = ScreenRect(o);
    Vec2 at{Centre(o).x + 30, Centre(o).y};
    Input::InjectPress(at);
    Step();
    for (int i = 1; i <= 5; ++i) {
        Input::InjectMove({at.x - 40.0f * i, at.y + 150.0f * i});
        Step();
    }
    UiSystem::Layout();
    // Outside the viewport now, yet drawn and hit there; the list has not scrolled.
    Rect moved = ScreenRect(o);
    EXPECT_NEAR(moved.x, resting.x - 200, 1e-3f);
    EXPECT_NEAR(moved.y, resting.y + 750, 1e-3f);
    EXPECT_EQ(UiSystem::Raycast({moved.x + 50, moved.y + 50}), o->GetComponent<UiImage>());
    EXPECT_FLOAT_EQ(ContentTop(), 760);
    Input::InjectRelease();
    Step();
    EXPECT_EQ(ScreenRect(o), resting);
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace vel::test
