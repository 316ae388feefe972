// Completing a look: the win score of each contest, the countdown and reveal, the count category by
// category, the opponent's score, the coins, the staging and the sparkle.

#include <gtest/gtest.h>

#include <limits>

#include "ContestRig.h"
#include "game/contest/ContestRules.h"
#include "game/contest/ScoreCard.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace vel::test {
namespace {

using game::MainGameScript;
namespace PrefKeys = game::PrefKeys;

float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

class Contest : public ContestTest {
  protected:
    MainGameScript& game() { return *rig.game; }
    // Steps until the outcome is decided; false if it never is.
    bool RunToOutcome(int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames && !game().contest.win; ++i) Step();
        return game().contest.win;
    }
    int Count(const std::vector<std::string>& sounds, const std::string& clip) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

TEST_F(Contest, WinScoreLadderByContestsPlayedAndEveryLoadCounts) {
    const std::pair<int, int> ladder[] = {{0, 25},  {1, 35},  {3, 35},  {4, 45},  {6, 45},
                                          {7, 50},  {9, 50},  {10, 55}, {12, 55}, {13, 60},
                                          {15, 60}, {16, 65}, {18, 65}, {19, 70}, {500, 70}};
    for (const auto& [played, score] : ladder)
        EXPECT_EQ(game::ContestRules::WinScoreFor(played), score) << played;
    PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, 3);
    LoadContest();
    EXPECT_EQ(game().contest.winScore, 35);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime), 4);
    LoadContest();  // a rematch or restart is a new contest
    EXPECT_EQ(game().contest.winScore, 45);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime), 5);
}

TEST_F(Contest, AFirstContestWonFromCompletionToTheWinnerEffect) {
    PlayerPrefs::SetInt(PrefKeys::TotalCash, 100);
    LoadContest();
    TakeSounds();
    Random::Script({2, 60, 35});  // the opponent's character, the loss score, the opponent's score
    game().CompleteGame();
    EXPECT_TRUE(game().contest.finalizeCharacter);
    EXPECT_FALSE(game().contest.dressupPanel->activeSelf());
    EXPECT_FALSE(game().contest.finalizePanel->activeSelf());
    EXPECT_TRUE(game().contest.completePanel->activeSelf());
    EXPECT_TRUE(game().playerTag->activeSelf());
    EXPECT_FALSE(game().oponentTag->activeSelf());
    // The countdown: 4, 3, 2, 1, 0, one a second, each with a tick.
    for (const char* shown : {"00:04", "00:03", "00:02", "00:01", "00:00"}) {
        EXPECT_EQ(stage.countdown->text, shown);
        EXPECT_TRUE(stage.waitPanel->activeSelf());
        Seconds(0.5);
        EXPECT_EQ(stage.countdown->text, shown);
        Seconds(0.5);
    }
    const auto countdown = TakeSounds();
    EXPECT_EQ(Count(countdown, "tick"), 5);
    EXPECT_EQ(Count(countdown, "glitter"), 1) << "the brows are scored as she is revealed";
    // Revealed five seconds after completion: the third character alone, the holder shown.
    EXPECT_FALSE(stage.waitPanel->activeSelf());
    EXPECT_TRUE(game().oponentTag->activeSelf());
    EXPECT_TRUE(stage.holder->activeSelf());
    EXPECT_FALSE(stage.characters[0]->activeSelf());
    EXPECT_TRUE(stage.characters[2]->activeSelf());
    EXPECT_TRUE(stage.entry->IsPlaying());
    // No marks: brows, eyes, dresses and hair, each item 0 worth 10, one a second.
    for (const char* shown : {"0", "10", "20", "30"}) {
        Seconds(0.5);
        EXPECT_EQ(stage.score->text, shown);
        Seconds(0.5);
    }
    Seconds(0.1);
    EXPECT_EQ(stage.score->text, "40");
    EXPECT_EQ(game().contest.totalScore, 40);
    EXPECT_FALSE(stage.count->object()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FirstTime), 0) << "set with the coins, not before";
    ASSERT_TRUE(RunToOutcome());
    EXPECT_EQ(stage.opponentScore->text, "35");
    const auto sounds = TakeSounds();
    EXPECT_EQ(Count(sounds, "glitter"), 3);
    EXPECT_EQ(Count(sounds, "victory"), 1);
    EXPECT_EQ(Count(sounds, "tick"), 36);  // 0 to 35
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 600);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FirstTime), 1);
    // The first contest has no catalogue, so no dress array to sort.
    EXPECT_EQ(rig.Item("dresses", 0)->GetComponent<SpriteRenderer>()->sortingOrder, 0);
    // The score card: each counted category and its points.
    EXPECT_TRUE(stage.card->object()->activeSelf());
    EXPECT_EQ(stage.cardNames->text, "Brows\nEyes\nDresses\nHair");
    EXPECT_EQ(stage.cardPoints->text, "+10\n+10\n+10\n+10");
    EXPECT_EQ(stage.cardCoins->text, "+500 coins");
    // The winner effect two seconds later; the staging glides on toward the winner's places.
    Seconds(1.9);
    EXPECT_FALSE(stage.winnerEffect->object()->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(stage.winnerEffect->object()->activeSelf());
    Seconds(10);
    EXPECT_LT(Distance(game().contest.playerCharacter->position(), stage.winner->position()), 0.01f);
    EXPECT_LT(Distance(stage.holder->position(), stage.opponentLoser->position()), 0.01f);
    EXPECT_NEAR(stage.holder->localScale().x, 0.4f, 0.01f);
}

TEST_F(Contest, ALossAgainstTheLadderDrawsTheOpponentFromWinScoreTo99) {
    PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, 4);  // win score 45, the rig's look makes 40
    PlayerPrefs::SetInt(PrefKeys::FirstTime, 1);
    LoadContest();
    Random::Script({0, 45});
    game().CompleteGame();
    ASSERT_TRUE(RunToOutcome());
    EXPECT_EQ(stage.opponentScore->text, "45");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 250);
    EXPECT_EQ(stage.cardCoins->text, "+250 coins");
    EXPECT_EQ(rig.Item("dresses", 0)->GetComponent<SpriteRenderer>()->sortingOrder, -5);
    EXPECT_EQ(rig.Item("dresses", 1)->GetComponent<SpriteRenderer>()->sortingOrder, 0) << "a hidden dress";
    EXPECT_EQ(Count(TakeSounds(), "fail"), 1);
    Seconds(10);
    EXPECT_LT(Distance(stage.holder->position(), stage.winner->position()), 0.01f);
    EXPECT_LT(Distance(game().contest.playerCharacter->position(), stage.playerLoser->position()), 0.01f);
}

TEST_F(Contest, ATotalEqualToTheWinScoreWinsAndOnePointLessLoses) {
    // Win score 25; the brows' shown item is worth 10 + 5 (one point less: 14), the rest 0.
    for (const int brows : {15, 14}) {
        SCOPED_TRACE(brows);
        PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, 0);
        PlayerPrefs::SetInt(PrefKeys::TotalCash, 0);
        LoadContest();
        for (const auto& category : kCategories)
            for (const auto& item : rig.containers.at(category)->children())
                item->GetComponent<game::ItemScoreScript>()->score = 0;
        rig.Item("eyebrows", 0)->GetComponent<game::ItemScoreScript>()->score = brows;
        rig.Item("hair", 0)->GetComponent<game::ItemScoreScript>()->score = 10;
        game().CompleteGame();
        ASSERT_TRUE(RunToOutcome());
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), brows == 15 ? 500 : 250);
        const int opponent = std::stoi(stage.opponentScore->text);
        if (brows == 15) {
            EXPECT_GE(opponent, 15);
            EXPECT_LE(opponent, 23);
        } else {
            EXPECT_GE(opponent, 25);
            EXPECT_LE(opponent, 99);
        }
    }
}

TEST_F(Contest, MarkedCategoriesCountOnlyOnceChosenAndEveryShownItemAdds) {
    PlayerPrefs::SetInt(PrefKeys::FirstTime, 1);
    LoadContest();
    // Bags chosen (item 1, worth 11), a second shown necklace but necklaces never chosen, and two
    // lipsticks shown and chosen: both add, the glitter plays for each.
    game().Pick(game::CategoryId::Bags, 1);
    rig.Item("necklaces", 2)->SetActive(true);
    game().Parts(game::CategoryId::Lipsticks).picked = true;
    rig.Item("lipsticks", 1)->SetActive(true);
    // An item shown on its own counts even inside a hidden container.
    rig.containers.at("hair")->SetActive(false);
    TakeSounds();
    game().CompleteGame();
    Seconds(5.5);
    const int steps = 4 + 2;  // brows, eyes, dresses, hair, bags, lipsticks
    Seconds(steps - 1);
    EXPECT_EQ(stage.score->text, "51");
    Seconds(1);
    EXPECT_EQ(stage.score->text, "72");  // brows, eyes, dresses, hair 10 each, the bag 11, lipsticks 10 + 11
    EXPECT_EQ(game().contest.totalScore, 72);
    EXPECT_EQ(Count(TakeSounds(), "glitter"), 7);
    ASSERT_TRUE(RunToOutcome());
    EXPECT_EQ(stage.cardNames->text, "Brows\nEyes\nDresses\nHair\nBags\nLipstick");
    EXPECT_EQ(stage.cardPoints->text, "+10\n+10\n+10\n+10\n+11\n+21");
}

TEST_F(Contest, TheCreditLandsWithFirstTimeInOneSaveAndStopsAtTheLargestBalance) {
    PlayerPrefs::SetInt(PrefKeys::TotalCash, 100);
    LoadContest();
    game().CompleteGame();
    // After every frame the store on disk is the one before the contest or the one after it.
    bool credited = false;
    for (int frame = 0; frame < 60 * 30 && !credited; ++frame) {
        Step();
        auto disk = ReopenPrefs();
        const auto pair = std::pair{disk->GetInt(PrefKeys::TotalCash), disk->GetInt(PrefKeys::FirstTime)};
        ASSERT_TRUE(pair == std::pair(100, 0) || pair == std::pair(600, 1))
            << pair.first << " " << pair.second;
        credited = pair.second == 1;
    }
    EXPECT_TRUE(credited);

    const int32_t top = std::numeric_limits<int32_t>::max();
    // The score card shows the credit made, not the prize.
    for (const auto& [before, shown] : {std::pair{top - 499, "+499 coins"},
                                        std::pair{top - 100, "+100 coins"}, std::pair{top, "+0 coins"}}) {
        PlayerPrefs::SetInt(PrefKeys::TotalCash, before);
        LoadContest();
        game().CompleteGame();
        ASSERT_TRUE(RunToOutcome());
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), top) << before;
        EXPECT_EQ(stage.cardCoins->text, shown) << before;
    }
}

TEST_F(Contest, TheFinalizeGlideEndsAtTheMarkerAndTheSparkleFliesToTheScore) {
    LoadContest();
    stage.score->object()->SetPosition({540, 200, 0});  // the score label, in screen pixels
    game().CompleteGame();
    int frames = 0;
    while (game().contest.finalizeCharacter && frames < 60 * 20) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(game().contest.finalizeCharacter);
    EXPECT_LT(Distance(game().contest.playerCharacter->position(), stage.finalize->position()), 0.01f);
    EXPECT_NEAR(game().contest.playerCharacter->localScale().x, 0.6f, 0.01f);
    // The sparkle starts at the item scored last and moves at most 0.1 a frame toward the label.
    game().contest.StartCountingScore(rig.containers.at("hair"));
    const Vec3 target = Vec3{0, (960 - 200) / 192.0f, 0};
    SceneObject* sparkle = stage.count->object();
    Vec3 last = sparkle->position();
    EXPECT_EQ(last, rig.Item("hair", 0)->position());
    for (int i = 0; i < 60 && Distance(last, target) > 1e-5f; ++i) {
        Step();
        const Vec3 now = sparkle->position();
        EXPECT_LE(Distance(now, last), 0.1001f);
        last = now;
    }
    EXPECT_LT(Distance(last, target), 1e-5f);
    Step();
    EXPECT_EQ(sparkle->position(), last) << "placed on the target, it stays";
}

TEST_F(Contest, TheStateShowsInTheDebugPrintAndTheChecksNeedCharacters) {
    LoadContest();
    StateReport report;
    game().Inspect(report);
    std::map<std::string, StateReport::Value> seen(report.Entries().begin(), report.Entries().end());
    for (const char* key : {"winScore", "totalScore", "shoesChanged", "lipsticksChanged", "win", "PlayerWin",
                            "opponentRequestRematch"})
        EXPECT_TRUE(seen.count(key)) << key;
    EXPECT_EQ(std::get<double>(seen["winScore"]), 25);
    EXPECT_EQ(std::get<bool>(seen["PlayerWin"]), true);
    auto has = [](const std::vector<std::string>& messages, const std::string& part) {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(has(CheckMessages(game()), "computerCharacters"));
    game().contest.computerCharacters.clear();
    game().contest.waitPanel->GetChild(0)->SetParent(nullptr);
    const auto messages = CheckMessages(game());
    EXPECT_TRUE(has(messages, "computerCharacters needs at least one character"));
    EXPECT_TRUE(has(messages, "waitPanel needs a text label"));
}

}  // namespace
}  // namespace vel::test
