/*
 * Drives buttons and pointer listeners with injected input and checks which object reacts. The
 * tests build boxes around the screen's centre, (540, 960), and queue presses, moves and releases.
 * A Step or Tap then runs the dispatch, and the tests read click counters and listener logs. Boxes
 * are placed with y up from the centre, while pointer positions are screen pixels with y down.
 */
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace vel::test {
namespace {

class DispatchTest : public UiTestScene {
  protected:
    // The listener keeps the raw clicks pointer, so the counter must outlive the button's last
    // click; the tests pass locals of their own body.
    Button* MakeButton(const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
        SceneObject* o = ImageBox(name, nullptr, pos, size);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(DispatchTest, TopmostInteractableControlTakesTheClick) {
    int below = 0, above = 0;
    // Centred at 540 and 400 wide, this one spans x 340 to 740; its sibling, moved 100 right,
    // spans 440 to 840. So x = 540 lies in both and x = 360 in this one alone.
    Button* a = MakeButton("Below", {0, 0}, {400, 400}, &below);
    Button* b = MakeButton("Above", {100, 0}, {400, 400}, &above);  // later sibling: drawn on top
    Tap({540, 960});                                                // inside both
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    Tap({360, 960});  // inside the lower one only
    EXPECT_EQ(below, 1);

    // A button that does not take clicks still covers what lies below it.
    b->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    // Hidden, it no longer does.
    b->object()->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(below, 2);
    // A decoration that does not take the pointer lets presses through.
    b->object()->SetActive(true);
    b->object()->GetComponent<UiImage>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(below, 3);
    EXPECT_EQ(above, 1);
    (void)a;
}

TEST_F(DispatchTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    int clicksA = 0, clicksB = 0;
    // A spans x 140 to 340 and B 740 to 940, so the press at 240 and the release at 840 land on
    // different buttons and neither may click.
    Button* a = MakeButton("A", {-300, 0}, {200, 200}, &clicksA);
    MakeButton("B", {300, 0}, {200, 200}, &clicksB);
    Input::InjectPress({240, 960});
    Step();
    EXPECT_TRUE(a->pressed());
    // The pressed look: the image is tinted while the pointer is down.
    auto* image = a->object()->GetComponent<UiImage>();
    EXPECT_EQ(image->stateTint, a->pressedColor);
    Input::InjectMove({840, 960});
    Step();
    Input::InjectRelease({840, 960});
    Step();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(image->stateTint, a->normalColor);

    // Press and release within one frame still clicks; so does sliding off and back on.
    Input::InjectPress({240, 960});
    Input::InjectRelease({240, 960});
    Step();
    EXPECT_EQ(clicksA, 1);
    Input::InjectPress({240, 960});
    // This point is outside A, yet the press stays with A: what counts is where the release lands,
    // and (250, 950) is inside again.
    Input::InjectMove({600, 600});
    Input::InjectRelease({250, 950});
    Step();
    EXPECT_EQ(clicksA, 2);

    a->interactable = false;
    UiSystem::Layout();  // the draw pass's layout, without a renderer here
    EXPECT_EQ(image->stateTint, a->disabledColor);
}

TEST_F(DispatchTest, ListenersAddedAndRemovedAtRunTime) {
    int first = 0, second = 0, once = 0;
    Button* b = MakeButton("B", {0, 0}, {200, 200}, &first);
    Event::ListenerId secondId = b->onClick.AddListener([&] { ++second; });
    // Declared before the lambda because the listener needs its own id, which exists only once
    // AddListener has returned; the capture by reference lets it read the id later.
    Event::ListenerId onceId = 0;
    onceId = b->onClick.AddListener([&] {
        ++once;
        b->onClick.RemoveListener(onceId);  // removes itself during the click
    });
    Tap({540, 960});
    Tap({540, 960});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(once, 1);
    b->onClick.RemoveListener(secondId);
    Tap({540, 960});
    EXPECT_EQ(second, 2);
    b->onClick.RemoveAllListeners();
    Tap({540, 960});
    // Three taps came before RemoveAllListeners, so the fourth must leave this count at 3.
    EXPECT_EQ(first, 3);
}

TEST_F(DispatchTest, ClickThatDestroysTheButtonIsSafe) {
    int clicks = 0;
    Button* b = MakeButton("B", {0, 0}, {200, 200}, &clicks);
    SceneObject* o = b->object();
    // Runs after the counting listener, so the first click is counted before the button goes. The
    // second press and release are already queued for the same place and must find nothing to
    // click. From then on b and o dangle, and the test reads only its local counter.
    b->onClick.AddListener([&] { engine.DestroyImmediate(o); });
    Input::InjectPress({540, 960});
    Input::InjectRelease({540, 960});
    Input::InjectPress({540, 960});
    Input::InjectRelease({540, 960});
    Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DispatchTest, PointerUpGoesToTheObjectThatTookThePress) {
    SceneObject* tool = ImageBox("Tool", nullptr, {0, 0}, {100, 100});
    auto* events = tool->AddComponent<PointerEvents>();
    std::vector<std::string> seen;
    events->onPointerDown.AddListener([&] { seen.push_back("down"); });
    events->onPointerUp.AddListener([&] { seen.push_back("up"); });
    Input::InjectPress({540, 960});
    Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    // The tool covers x 490 to 590 and y 910 to 1010, so the pointer is now well outside it, and
    // its delta is (100 - 540, 100 - 960) = (-440, -860).
    Input::InjectMove({100, 100});
    Step();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::PointerScreen(), (Vec2{100, 100}));
    EXPECT_EQ(Input::GetPointer().delta, (Vec2{-440, -860}));
    Input::InjectRelease();
    Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DispatchTest, PressOnAChildReachesTheButtonAroundIt) {
    int clicks = 0;
    Button* b = MakeButton("B", {0, 0}, {300, 100}, &clicks);
    // The label's image lies over the button's middle and is what the tap hits; with no Button of
    // its own, the click has to go to its parent.
    ImageBox("Label", b->object(), {0, 0}, {200, 50});
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vel::test
