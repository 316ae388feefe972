/*
 * Checks how Input turns an object into a tappable screen point, and the reason it gives when it
 * can't. ScreenCentreOf fills in the point or the reason; TapTarget also queues the tap, whose
 * click is seen after a Step. UI positions count up from the screen centre (540, 960), while
 * screen y grows downwards.
 */
#include "../ui/UiTestScene.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"

namespace vel::test {
namespace {

class TapTargetTest : public UiTestScene {};

TEST_F(TapTargetTest, CentreOfAShownControlOrCollider) {
    int clicks = 0;
    SceneObject* play = ImageBox("Play", nullptr, {100, -200}, {300, 100});
    play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Vec2 at;
    std::string why;
    ASSERT_TRUE(Input::ScreenCentreOf(play, at, why)) << why;
    // 540 + 100 = 640 across, and 960 + 200 = 1160 down, because the control sits 200 below the
    // centre.
    EXPECT_EQ(at, (Vec2{640, 1160}));
    ASSERT_TRUE(Input::TapTarget(play, why)) << why;
    Step();
    EXPECT_EQ(clicks, 1);

    SceneObject* face = engine.CreateRoot("Face");
    face->SetPosition({3, 4});
    face->AddComponent<BoxCollider2D>();
    ASSERT_TRUE(Input::ScreenCentreOf(face, at, why)) << why;
    // At 100 pixels per unit the world point (3, 4) is 300 across and 400 up from the bottom of a
    // 1920 high screen: 1920 - 400 = 1520.
    EXPECT_EQ(at, (Vec2{300, 1520}));
}

TEST_F(TapTargetTest, ExplainsWhyAnObjectCannotBeTapped) {
    SceneObject* button = ImageBox("Button", nullptr, {0, 0}, {200, 200});
    button->AddComponent<Button>();
    SceneObject* hidden = ImageBox("Hidden", nullptr, {0, 400}, {100, 100});
    hidden->SetActive(false);
    SceneObject* plain = engine.CreateRoot("Plain");
    SceneObject* list = Box("List", nullptr, {0, -600}, {200, 100});
    list->AddComponent<RectMask>();
    // Sits 500 above the centre of a list 100 high, so the mask hides it although its own place is
    // on the screen.
    SceneObject* clippedAway = ImageBox("Far", list, {0, 500}, {100, 100});

    struct Case {
        SceneObject* o;
        std::string reason;
    };
    const Case cases[] = {
        {nullptr, "no such object"},
        {hidden, "Canvas/Hidden is hidden"},
        {plain, "Plain is neither a UI control nor a collider"},
        {clippedAway, "Canvas/List/Far is out of sight (off screen or clipped away)"},
    };
    for (const auto& c : cases) {
        Vec2 at;
        std::string why;
        EXPECT_FALSE(Input::ScreenCentreOf(c.o, at, why));
        EXPECT_EQ(why, c.reason);
    }
    // Something drawn over it.
    ImageBox("Popup", nullptr, {0, 0}, {500, 500});
    Vec2 at;
    std::string why;
    // The popup was added later and shares the button's centre, so the reason must name the object
    // that would take the tap.
    EXPECT_FALSE(Input::ScreenCentreOf(button, at, why));
    EXPECT_EQ(why, "a tap at the centre of Canvas/Button would reach Canvas/Popup");
}

}  // namespace
}  // namespace vel::test
