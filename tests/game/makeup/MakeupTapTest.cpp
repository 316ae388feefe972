// Make-up by tap: a tapped tool is chosen, and a tap on its face area puts its shade on whole.

#include <gtest/gtest.h>

#include "MakeupRig.h"
#include "game/dressup/MainGameScript.h"
#include "game/makeup/Scratch.h"
#include "game/services/PrefKeys.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"

namespace vel::test {
namespace {

using game::DraggingUIElement;
using game::Tooltype;
using Mask = SpriteMaskInteraction;

class MakeupTapTest : public MakeupTest {
  protected:
    void TapAt(Vec2 screen) {
        Input::InjectPress(screen);
        Step();
        Input::InjectRelease();
        Step();
    }
    void TapTool(DraggingUIElement* tool) {
        PressTip(tool);
        Release();
    }
};

TEST_F(MakeupTapTest, TwoTapsPutTheShadeOnAsAFinishedStrokeDoes) {
    DraggingUIElement* tool = nullptr;
    LoadMakeup([&] { tool = AddTool(Tooltype::Lipstick, 2, 0); });
    const Vec3 restScale = tool->object()->localScale();
    TapTool(tool);
    EXPECT_EQ(DraggingUIElement::chosen.get(), tool);
    EXPECT_GT(tool->object()->localScale().x, restScale.x) << "a chosen tool stands raised";
    // Another item over the lips since, as when a stroke of another shade came between.
    Look("lipsticks", 2)->maskInteraction = Mask::VisibleInsideMask;
    PlayerPrefs::SetInt(game::PrefKeys::PrevTool, 0);
    rig.game->Parts(game::CategoryId::Lipsticks).picked = false;
    TakeSounds();

    TapAt(kLips);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tick"}) << "the pick's sound, as at a stroke's press";
    EXPECT_TRUE(rig.Item("lipsticks", 2)->activeSelf());
    EXPECT_EQ(Look("lipsticks", 2)->maskInteraction, Mask::None);
    EXPECT_TRUE(rig.game->Parts(game::CategoryId::Lipsticks).picked);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 2);
    EXPECT_EQ(Pieces(), 0u);
    EXPECT_FALSE(canvas->canDraw);
    EXPECT_EQ(DraggingUIElement::chosen.get(), tool) << "still chosen for the next tap";
    EXPECT_EQ(tool->object()->localPosition(), tool->originalPosition) << "the tool stays in its list";
}

TEST_F(MakeupTapTest, ABlushTappedOnItsCheekIsAtFullStrength) {
    DraggingUIElement* tool = nullptr;
    LoadMakeup([&] { tool = AddTool(Tooltype::Blushes, 1, 0); });
    TapTool(tool);
    EXPECT_EQ(Look("blushes", 1)->color.a, 0) << "picked, not yet rubbed in";
    TapAt(kCheek);
    EXPECT_EQ(Look("blushes", 1)->color.a, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 1);
}

TEST_F(MakeupTapTest, OnlyATapOfTheChosenToolsOwnKindOfAreaApplies) {
    DraggingUIElement* brow = nullptr;
    DraggingUIElement* lipstick = nullptr;
    LoadMakeup([&] {
        brow = AddTool(Tooltype::Eyebrows, 1, 0);
        lipstick = AddTool(Tooltype::Lipstick, 3, 1);
    });
    TapTool(brow);
    PlayerPrefs::SetInt(game::PrefKeys::PrevTool, 0);
    TakeSounds();
    TapAt(kLips);  // the lips are no brow's area
    TapAt(kNowhere);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 0);

    // A press on the lips that slides off before the release is no tap.
    TapTool(lipstick);
    PlayerPrefs::SetInt(game::PrefKeys::PrevTool, 0);
    Input::InjectPress(kLips);
    Step();
    MoveTo({kLips.x + 200, kLips.y});
    Release();
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 0);
}

TEST_F(MakeupTapTest, AStrokePressAnotherToolOrAHiddenListLeavesNoToolChosen) {
    DraggingUIElement* first = nullptr;
    DraggingUIElement* second = nullptr;
    LoadMakeup([&] {
        first = AddTool(Tooltype::Lipstick, 1, 0);
        second = AddTool(Tooltype::Lipstick, 2, 1);
    });
    const Vec3 restScale = first->object()->localScale();
    // A stroke over the lips chooses nothing: dragging works as it did.
    PressTip(first);
    MoveTo(kLips, 3);
    Release();
    EXPECT_EQ(DraggingUIElement::chosen.get(), nullptr);

    TapTool(first);
    ASSERT_EQ(DraggingUIElement::chosen.get(), first);
    PressTip(second);  // another tool taken: the first goes back down
    EXPECT_EQ(DraggingUIElement::chosen.get(), nullptr);
    EXPECT_EQ(first->object()->localScale(), restScale);
    Release();
    EXPECT_EQ(DraggingUIElement::chosen.get(), second);

    strip->SetActive(false);  // the list closed
    EXPECT_EQ(DraggingUIElement::chosen.get(), nullptr);
    strip->SetActive(true);
    PlayerPrefs::SetInt(game::PrefKeys::PrevTool, 0);
    TapAt(kLips);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 0) << "nothing chosen, nothing applied";
}

}  // namespace
}  // namespace vel::test
