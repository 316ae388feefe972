// After the result: the opponent's own request, the player's rematch with the opponent's answer,
// restarting, leaving for the menu, and the return-to-default glides.

#include <gtest/gtest.h>

#include "ContestRig.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vel::test {
namespace {

using game::MainGameScript;
namespace PrefKeys = game::PrefKeys;

// Each test first calls Decide, then drives the game's after-result methods while stepping time at
// 60 frames to the second. A reload is noticed through the loads counter, and from then on rig
// belongs to the new scene.
class Rematch : public ContestTest {
  protected:
    // A decided contest: won with the rig's look (40 against 25), or lost (40 against 45).
    void Decide(bool won) {
        PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, won ? 0 : 4);
        LoadContest();
        // Scripted after the load and before CompleteGame, so these are the next numbers drawn
        // once the contest is being decided. The winning path is given three numbers, the losing
        // path two.
        Random::Script(won ? std::initializer_list<int>{0, 50, 33} : std::initializer_list<int>{0, 50});
        rig.game->CompleteGame();
        // contest.win turns true for a loss as well: it marks the contest as decided, not as won
        // by the player. The loop gives up after 1800 frames, or 30 seconds.
        for (int i = 0; i < 60 * 30 && !rig.game->contest.win; ++i) Step();
        ASSERT_TRUE(rig.game->contest.win);
        // Throws away the sounds of the contest itself, so that a test's first TakeSounds returns
        // only what came after the result.
        TakeSounds();
    }
    // Seconds until the scene is loaded again (a new rig), at most `limit`.
    double SecondsToReload(double limit) {
        const int before = loads;
        // Frames count from 1, so a reload during the third step returns 3 / 60 = 0.05 seconds. If
        // the limit passes without a reload the result is -1, which no real time can equal.
        for (int frame = 1; frame <= limit * 60; ++frame) {
            Step();
            if (loads != before) return frame / 60.0;
        }
        return -1;
    }
};

TEST_F(Rematch, TheOpponentAskedFirstSoTheSceneReloadsSixSecondsAfterThePress) {
    Decide(true);
    Random::Script({1});  // the opponent's own request
    rig.game->CheckOpponentRematch();
    EXPECT_TRUE(rig.game->contest.opponentRequestRematch);
    Seconds(1.1);
    // She lost, so she speaks from the loser's bubble.
    EXPECT_TRUE(stage.opponentDialogue->activeSelf());
    EXPECT_FALSE(stage.opponentWinDialogue->activeSelf());
    EXPECT_EQ(BubbleText(stage.opponentDialogue), "I want to play again!");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"popup"});
    const int played = PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime);
    // A copy, because the reload ends this scene. Its objects are read only up to that moment; the
    // checks after the reload go through rig.game.
    ContestRig old = stage;
    rig.game->Rematch();
    EXPECT_FALSE(old.rematch->interactable);
    EXPECT_TRUE(old.playerWinDialogue->activeSelf());
    EXPECT_FALSE(old.playerDialogue->activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(old.buttons->activeSelf());
    EXPECT_TRUE(old.rematchWaitPanel->activeSelf());
    // The panel comes up one second after the press and the checks run 0.1 s behind it, so each
    // text is read shortly after it changes. The four waits end on "00:00".
    for (const char* shown : {"00:04", "00:03", "00:02", "00:01"}) {
        EXPECT_EQ(old.rematchCountdown->text, shown);
        Seconds(1);
    }
    EXPECT_EQ(old.rematchCountdown->text, "00:00");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"}) << "the countdown is silent";
    const double reload = SecondsToReload(2);
    // Adds up the whole wait since the press: 1.1 s before the countdown checks, 4 s of counting
    // and about 0.9 s more. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(1.1 + 4 + reload, 6.0, 0.05);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime), played + 1);
    EXPECT_FALSE(rig.game->contest.win);
    EXPECT_EQ(rig.game->contest.totalScore, 0);
}

TEST_F(Rematch, ARefusalKeepsTheBubbleTextAndTheButtonDisabled) {
    Decide(false);
    Random::Script({3, 2, 2});  // no request of her own; an answer after 2 s; a refusal
    rig.game->CheckOpponentRematch();
    EXPECT_FALSE(rig.game->contest.opponentRequestRematch);
    rig.game->Rematch();
    EXPECT_TRUE(stage.playerDialogue->activeSelf());
    EXPECT_FALSE(stage.playerWinDialogue->activeSelf());
    // Brackets the scripted 2 s delay: nothing at 1.9 s, the bubble at 2.1 s.
    Seconds(1.9);
    EXPECT_FALSE(stage.opponentWinDialogue->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(stage.opponentWinDialogue->activeSelf());
    EXPECT_EQ(BubbleText(stage.opponentWinDialogue), "OpponentWinDialogue words");
    EXPECT_FALSE(stage.rematch->interactable);
    // After a refusal, 600 further frames must pass without the scene being loaded again.
    EXPECT_EQ(SecondsToReload(10), -1);
    EXPECT_TRUE(stage.buttons->activeSelf());
}

TEST_F(Rematch, AnAcceptedRematchCountsDownFromZeroFourAndReloadsFiveSecondsLater) {
    Decide(true);
    Random::Script({4, 3, 4});  // the answer after 4 s, accepted
    rig.game->Rematch();
    ContestRig old = stage;
    // The answer falls between 3.9 s and 4.1 s. One more second brings up the wait panel, at about
    // 5 s after the press.
    Seconds(3.9);
    EXPECT_FALSE(old.opponentDialogue->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(BubbleText(old.opponentDialogue), "I want to play again!");
    Seconds(1);
    EXPECT_TRUE(old.rematchWaitPanel->activeSelf());
    EXPECT_FALSE(old.buttons->activeSelf());
    for (const char* shown : {"04", "03", "02", "01", "00"}) {
        EXPECT_EQ(old.rematchCountdown->text, shown);
        // No wait after the last text, so that SecondsToReload measures everything that follows
        // the 0.
        if (std::string(shown) != "00") Seconds(1);
    }
    const auto sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tick"), 4);
    const double reload = SecondsToReload(2);
    EXPECT_NEAR(reload, 0.9, 0.05) << "one second after the 0, five after the countdown showed";
}

TEST_F(Rematch, RestartReloadsAtOnceAndTheMenuComesAfterTwoSecondsOfLoading) {
    Decide(true);
    rig.game->RestartGame();
    // A limit of 0.02 s allows a single frame (0.02 * 60 = 1.2), so the reload has to happen in
    // the very first step.
    EXPECT_EQ(SecondsToReload(0.02), 1 / 60.0);
    rig.game->GotoMainMenu();
    EXPECT_TRUE(stage.loadingPanel->activeSelf());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"});
    Seconds(1.9);
    EXPECT_EQ(engine.ActiveSceneName(), "MainGame");
    Seconds(0.2);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
}

TEST_F(Rematch, MakeFalseGlidesBackToTheStartingPlacesAndMakeTrueStagesAgain) {
    Decide(false);
    rig.game->MakeFalse();
    Seconds(10);
    // Positions are compared by distance rather than for equality, since a glide ends in
    // floating-point steps.
    EXPECT_LT((rig.game->contest.playerCharacter->position() - stage.finalize->position()).Length(), 0.01f);
    EXPECT_LT((stage.holder->position() - stage.opponentTarget->position()).Length(), 0.01f);
    rig.game->MakeTrue();
    Seconds(10);
    EXPECT_LT((stage.holder->position() - stage.winner->position()).Length(), 0.01f);
}

}  // namespace
}  // namespace vel::test
