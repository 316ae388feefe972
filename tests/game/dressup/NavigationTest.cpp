/*
 * Exercises moving between the dress-up and make-up modes, opening item lists, the back button and
 * the camera's glide. Each test starts from a freshly loaded scene, calls the navigation methods
 * of MainGameScript, and then reads which category panels, lists and buttons are active. The mode
 * methods switch the panels and the camera framing together, while MakeupCamera and DressupCamera
 * change the framing alone. Panel changes can be read right after the call, but the camera moves
 * as frames are stepped, so its tests have to advance the engine first.
 */
#include <gtest/gtest.h>

#include "game/dressup/MainGameScript.h"
#include "game/dressup/RESETScroll.h"
#include "game/support/DressupRig.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Scrollbar.h"

namespace vel::test {
namespace {

using game::MainGameScript;

// The camera's resting places in the two modes. The orthographic sizes that go with them are 5 for
// dress-up and 2 for make-up.
const Vec3 kDressupSpot{0, 0, -10};
const Vec3 kMakeupSpot{-0.01f, 3, -20};

class NavigationTest : public DressupTest {
  protected:
    void SetUp() override { LoadDressup(); }
    SceneObject* Panel(const std::string& field) const { return rig.panels.at(field); }
    // The scrollbar sits on the same object as the list's scroll reset component, so it is reached
    // through that component.
    Scrollbar* BarOf(const std::string& field) const {
        return MainGameScript::ScrollResetOf(Panel(field))->GetComponent<Scrollbar>();
    }
    // Reads each panel's own active flag, so a list under a hidden parent still counts as shown.
    // Names come out in the order of rig.panels, on which the comparison with two names depends.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> out;
        for (const auto& [field, panel] : rig.panels)
            if (panel->activeSelf()) out.push_back(field);
        return out;
    }
    float Size() const { return rig.camera->GetComponent<Camera>()->orthographicSize; }
    // Allows for rounding while the camera is under way; the landing is compared exactly instead.
    void ExpectNear(Vec3 a, Vec3 b) const {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
};

TEST_F(NavigationTest, TheSceneOpensInDressupModeWithEveryListClosed) {
    MainGameScript* g = rig.game;
    EXPECT_TRUE(g->dressupCategories->activeSelf());
    EXPECT_TRUE(g->gotoMakeupButton->activeSelf());
    EXPECT_FALSE(g->makeupCategories->activeSelf());
    EXPECT_FALSE(g->gotoDressupButton->activeSelf());
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_TRUE(g->dressupCamera);
    EXPECT_FALSE(g->makeUpCamera);
}

TEST_F(NavigationTest, ModeSwitchesShowOneCategoryPanelAndOneSwitchButton) {
    MainGameScript* g = rig.game;
    // The bracelets list is the harder one to close, since opening another list leaves it up; a
    // mode switch has to clear it as well.
    g->GotoContent(Panel("braceletsContent"));
    g->GotoMakeup();
    EXPECT_TRUE(g->makeupCategories->activeSelf());
    EXPECT_TRUE(g->gotoDressupButton->activeSelf());
    EXPECT_FALSE(g->dressupCategories->activeSelf());
    EXPECT_FALSE(g->gotoMakeupButton->activeSelf());
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_TRUE(g->makeUpCamera && !g->dressupCamera);
    g->GotoContent(Panel("lipsticksContent"));
    g->GotoDressup();
    EXPECT_TRUE(g->dressupCategories->activeSelf());
    EXPECT_FALSE(g->makeupCategories->activeSelf());
    EXPECT_TRUE(ShownPanels().empty());
}

TEST_F(NavigationTest, OpeningAListScrollsItBackToItsStartEvenWhenItIsOpenAlready) {
    MainGameScript* g = rig.game;
    TakeSounds();
    g->GotoContent(Panel("dressesContent"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"});
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"dressesContent"});
    // A value of 1 is the start of the list, so lower values such as 0.3 stand for a list that has
    // been scrolled.
    EXPECT_EQ(BarOf("dressesContent")->value, 1.0f);

    BarOf("dressesContent")->value = 0.3f;  // the player scrolls down
    g->GotoContent(Panel("dressesContent"));
    EXPECT_EQ(BarOf("dressesContent")->value, 1.0f);

    // Here the list is closed by another one while scrolled, and must not come back at 0.3.
    BarOf("dressesContent")->value = 0.3f;
    g->GotoContent(Panel("hairContent"));
    g->GotoContent(Panel("dressesContent"));
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"dressesContent"});
    EXPECT_EQ(BarOf("dressesContent")->value, 1.0f);
}

// Opening shoes does not close bracelets, so two lists are active at once. Changing the category
// panel closes both.
TEST_F(NavigationTest, TheBraceletsListStaysOpenUnderAnotherListUntilCategoriesOrModesChange) {
    MainGameScript* g = rig.game;
    g->GotoContent(Panel("braceletsContent"));
    g->GotoContent(Panel("shoesContent"));
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"braceletsContent", "shoesContent"}));

    TakeSounds();
    g->GotoCatogries(g->makeupCategories.get());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"});
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_TRUE(g->makeupCategories->activeSelf());
}

TEST_F(NavigationTest, BackWalksBackOneLevel) {
    struct Case {
        const char* name;
        std::function<void(MainGameScript&)> arrange;
        std::function<void(MainGameScript&)> expect;
    };
    // With a category panel on screen, the back button acts on that panel even if a list is open,
    // as the first case shows. Hiding both panels lets the open list decide where back leads.
    auto hideCategories = [](MainGameScript& g) {
        g.dressupCategories->SetActive(false);
        g.makeupCategories->SetActive(false);
    };
    const Case cases[] = {
        {"make-up categories with a list open: exit prompt",
         [&](MainGameScript& g) {
             g.GotoMakeup();
             g.GotoContent(Panel("lipsticksContent"));
         },
         [](MainGameScript& g) {
             EXPECT_TRUE(g.exitPanel->activeSelf());
             EXPECT_TRUE(g.makeupCategories->activeSelf());
         }},
        {"eye-colour list alone: make-up categories",
         [&](MainGameScript& g) {
             hideCategories(g);
             g.GotoContent(Panel("eyeballsContent"));
         },
         [](MainGameScript& g) {
             EXPECT_TRUE(g.makeupCategories->activeSelf());
             EXPECT_FALSE(g.exitPanel->activeSelf());
         }},
        {"bracelets list alone: dress-up categories",
         [&](MainGameScript& g) {
             hideCategories(g);
             g.GotoContent(Panel("braceletsContent"));
         },
         [&](MainGameScript& g) {
             EXPECT_TRUE(g.dressupCategories->activeSelf());
             EXPECT_FALSE(Panel("braceletsContent")->activeSelf());
         }},
        {"a list inside a hidden parent does not count",
         [&](MainGameScript& g) {
             hideCategories(g);
             g.GotoContent(Panel("blushesContent"));
             // The list keeps its own active flag but is no longer visible, so back must judge by
             // the whole hierarchy and find nothing to leave.
             Panel("blushesContent")->parent()->SetActive(false);
         },
         [](MainGameScript& g) {
             EXPECT_FALSE(g.makeupCategories->activeSelf());
             EXPECT_FALSE(g.dressupCategories->activeSelf());
             EXPECT_FALSE(g.exitPanel->activeSelf());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene, because the one before has hidden panels or opened the exit
        // prompt. The lambdas look panels up when they run, so they find those of the new scene.
        LoadDressup();
        c.arrange(*rig.game);
        rig.game->BackButton();
        c.expect(*rig.game);
    }
}

// No list is open, so the first press switches to make-up and the second, now on the make-up
// categories, asks about leaving.
TEST_F(NavigationTest, BackFromTheDressupCategoriesGoesToMakeupThenToTheExitPrompt) {
    rig.game->BackButton();
    EXPECT_TRUE(rig.game->makeupCategories->activeSelf());
    EXPECT_FALSE(rig.game->exitPanel->activeSelf());
    rig.game->BackButton();
    EXPECT_TRUE(rig.game->exitPanel->activeSelf());
}

TEST_F(NavigationTest, TheCameraGlidesTowardTheModesFraming) {
    // Each frame covers lerpTime x dt of the remaining way; two thirds of a second or more lands.
    struct Case {
        double dt;
        float share;
    };
    // The shares follow from a lerpTime of 1.5: 1/60 s gives 0.025 and 0.2 s gives 0.3. At 2/3 s
    // the product reaches 1, and at 2 s it would be 3 but is held at 1, so a long frame cannot
    // overshoot.
    for (const Case& c : {Case{1.0 / 60, 0.025f}, Case{0.2, 0.3f}, Case{2.0 / 3, 1.0f}, Case{2.0, 1.0f}}) {
        SCOPED_TRACE(c.dt);
        // Puts the camera back at the start, since the previous case left it part of the way or at
        // the end.
        rig.camera->SetPosition(kDressupSpot);
        rig.camera->GetComponent<Camera>()->orthographicSize = 5;
        rig.game->MakeupCamera();
        engine.Step(c.dt);
        // For a share of 0.3 the camera stands at y 0.9 and z -13, and the size has gone from 5 to
        // 4.1.
        ExpectNear(rig.camera->position(), kDressupSpot + (kMakeupSpot - kDressupSpot) * c.share);
        EXPECT_NEAR(Size(), 5 + (2 - 5) * c.share, 1e-4);
    }
    // The framing alone changes: the dress-up panels stay on screen.
    EXPECT_TRUE(rig.game->dressupCategories->activeSelf());
    EXPECT_FALSE(rig.game->makeupCategories->activeSelf());

    // It lands exactly on the framing once what is left is under half a pixel (about five seconds
    // in), rather than easing for ever, so the frames after it stay the same.
    rig.game->DressupCamera();
    int frames = 0;
    // The limit of 1200 frames, 20 seconds at this step, keeps the loop from running for ever if
    // the camera never lands exactly.
    while (frames < 1200 && !(rig.camera->position() == kDressupSpot && Size() == 5)) {
        engine.Step(1.0 / 60);
        ++frames;
    }
    // The bounds put the landing between about 3.3 and 6.7 seconds, which rules out both a jump at
    // the start and an endless approach.
    EXPECT_GT(frames, 200);
    EXPECT_LT(frames, 400);
    engine.Step(1.0 / 60);
    EXPECT_EQ(rig.camera->position(), kDressupSpot);
    EXPECT_EQ(Size(), 5);
}

TEST_F(NavigationTest, PausedTimeHoldsTheCamera) {
    rig.game->GotoMakeup();
    Time::SetScale(0);
    Step(10);
    // The time scale is shared by the whole program, so it is restored before the checks and does
    // not stop the clock for later tests.
    Time::SetScale(1);
    ExpectNear(rig.camera->position(), kDressupSpot);
    EXPECT_EQ(Size(), 5);
}

}  // namespace
}  // namespace vel::test
