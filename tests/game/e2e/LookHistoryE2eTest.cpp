// Undo, redo and reset of the look in the dress-up scene, driven by headless scripts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eFixture.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "platform/prefs/Prefs.h"

namespace vel {
namespace {

// The look part of a `print object GameManager` line.
json LookOf(const json& printed) {
    json look;
    for (const char* key : {"look.items", "look.picked", "look.whole", "look.strength"}) {
        for (const auto& c : printed["detail"]) {
            if (c.contains("state") && c["state"].contains(key)) look[key] = c["state"][key];
        }
    }
    EXPECT_TRUE(look.contains("look.items")) << printed.dump().substr(0, 400);
    return look;
}

TEST_F(E2e, PicksAndAStrokeAreUndoneAndRedoneInOrderMarksIncluded) {
    Play("look_undo.script", "MainGame");
    ASSERT_EQ(printed.size(), 14u);
    // Looks before each of the four steps and after the last: 0..4.
    std::vector<json> before;
    for (int i = 0; i <= 4; ++i) before.push_back(LookOf(printed[static_cast<size_t>(i)]));
    EXPECT_EQ(before[1]["look.items"][0], 2);   // the dress
    EXPECT_EQ(before[2]["look.picked"][2], 1);  // the shoes' mark
    EXPECT_EQ(before[4]["look.items"][11], 1);  // the lipstick
    EXPECT_EQ(before[4]["look.whole"][11], 1);  // put on whole
    EXPECT_NE(before[0], before[1]);
    // Four undos walk back through every look before its step, the shoes' mark going with its pick.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(LookOf(printed[5 + static_cast<size_t>(k)]), before[3 - static_cast<size_t>(k)])
            << "undo " << k;
    // Four redos put each step on again.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(LookOf(printed[9 + static_cast<size_t>(k)]), before[1 + static_cast<size_t>(k)])
            << "redo " << k;
    const json& history = printed[13];
    bool found = false;
    for (const auto& c : history["detail"]) {
        if (!c.contains("state") || !c["state"].contains("undoSteps")) continue;
        found = true;
        EXPECT_EQ(c["state"]["undoSteps"], 4);
        EXPECT_EQ(c["state"]["redoSteps"], 0);
    }
    EXPECT_TRUE(found);
}

TEST_F(E2e, TheScoreCountsWhatAnUndoLeftOnAndNothingOnceTheLookIsComplete) {
    Session run(*this, "MainGame");
    std::ifstream in(fs::path(VELMORA_SOURCE_TESTS) / "game/e2e/look_undo.script");
    std::string script((std::istreambuf_iterator<char>(in)), {});
    // The stroke and the hair taken back: the dress and the shoes stay, the lipstick counts no more.
    ASSERT_EQ(run.Run(script + "undo\nundo\ntap Canvas/FinalizePanel/CompleteButton\nundo\nwait 20\n"), 0);
    Engine& engine = run.runtime.engine();
    Engine::Scope scope(engine);
    auto* game = game::MainGameScript::instance.get();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Parts(game::CategoryId::Lipsticks).picked);
    EXPECT_TRUE(game->Parts(game::CategoryId::Shoes).picked);
    auto score = [&](const char* path) {
        SceneObject* o = engine.Find(path);
        EXPECT_TRUE(o && o->activeSelf()) << path;
        return o ? o->GetComponent<game::ItemScoreScript>()->score : 0;
    };
    // Eyebrows and lipsticks: none worn or counted; eyes, dress, hair always; shoes once picked.
    const int expected = score("Player/eyeballs/eyes_01") + score("Player/dresses/dress_03") +
                         score("Player/hair/hair_01") + score("Player/shoes/shoes_02");
    EXPECT_EQ(game->contest.totalScore, expected);
    EXPECT_TRUE(game->contest.win);
    // The undo after completing changed nothing: the hair's pick stayed undone, the dress stayed on.
    EXPECT_EQ(game->CurrentLook().pieces[0].item, 2);
}

TEST_F(E2e, ResetAsksFirstKeepsCoinsAndUnlocksAndCanItselfBeUndone) {
    Session run(*this, "MainGame");
    ASSERT_EQ(run.Run(R"(prefs-set-int FirstTime 1
prefs-set-int TotalCash 200
frames 2
tap Canvas/DressupCategories/HairButton
frames 1
tap Canvas/HairContent/Frame/Scroll/Viewport/HairButtons/HairButtons3/ShowBuyPanelButton
tap Canvas/HairContent/Frame/Scroll/Viewport/HairButtons/HairButtons3/BuyPanel/BuyButton
tap PopupCanvas/PopupPanel/Card/CloseButton
tap Canvas/HairContent/Frame/Scroll/Viewport/HairButtons/HairButtons3/ApplyButton
tap Canvas/DressupCategories/BagsButton
frames 1
tap Canvas/BagsContent/Frame/Scroll/Viewport/BagsButtons/BagsButtons2/ApplyButton
tap Canvas/LookControls/ResetButton
expect active Canvas/ResetPanel true
expect active Player/hair/hair_04 true
back
expect active Canvas/ResetPanel false
expect active Player/hair/hair_04 true
tap Canvas/LookControls/ResetButton
tap Canvas/ResetPanel/Card/YesButton
expect active Canvas/ResetPanel false
expect active Player/hair/hair_01 true
expect active Player/bags/bag_01 true
expect pref TotalCash 50
expect pref MainGameHairButtons3Locked 1
undo
expect active Player/hair/hair_04 true
expect active Player/bags/bag_03 true
undo
undo
expect active Player/hair/hair_01 true
expect pref TotalCash 50
expect pref MainGameHairButtons3Locked 1
)"),
              0);
    Engine::Scope scope(run.runtime.engine());
    auto* history = game::LookHistory::instance.get();
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(
        game::MainGameScript::instance->Parts(game::CategoryId::Bags).picked);  // undone with the bag's pick
    EXPECT_EQ(history->RedoCount(), 3u);
}

// The guided first contest dresses her through its own cards, which no pick records: each is a step
// all the same, undone by the window's key like any other.
TEST_F(E2e, TheGuidedContestsOwnCardsAreStepsToo) {
    Session run(*this, "GameTutorial");
    ASSERT_EQ(run.Run(R"(frames 2
tap TutorialCanvas/Guide/DressupCategoryTutorial/Hint/SkipButton
tap Canvas/DressupCategories/DressesButton
tap Canvas/DressesContent/Frame/TutorialScroll/Viewport/TutorialDressesButtons/DressesButtons2
expect active Player/dresses/dress_03 true
undo
expect active Player/dresses/dress_03 false
expect active Player/dresses/dress_01 true
redo
expect active Player/dresses/dress_03 true
)"),
              0);
}

}  // namespace
}  // namespace vel
