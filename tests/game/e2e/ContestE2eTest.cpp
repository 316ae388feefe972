// Whole contests played headless with seeded draws: a first contest won, a contest lost at counter 4,
// a rematch the opponent asked for, a refused one, an accepted one, a restart and the way to the menu.

#include <gtest/gtest.h>

#include "E2eFixture.h"

namespace vel {
namespace {

TEST_F(E2e, AFirstContestWonCreditsFiveHundredAndMarksTheFirstContestDone) {
    Play("contest_first_win.script", "GameTutorial");
    ASSERT_EQ(printed.size(), 3u);
    const json& game = printed[0];
    EXPECT_EQ(game["winScore"], 25);
    EXPECT_TRUE(game["win"].get<bool>());
    const int total = game["totalScore"].get<int>();
    EXPECT_GE(total, 25);
    const int opponent = std::stoi(printed[1]["text"].get<std::string>());
    EXPECT_GE(opponent, total - 10);
    EXPECT_LE(opponent, total - 2);
    EXPECT_EQ(printed[2]["TotalCash"], 500);
    EXPECT_EQ(printed[2]["FirstTime"], 1);
}

// Without the networks' frequency caps both of a contest's interstitials come, and each holds the game
// still: nothing of the contest runs under an ad.
TEST_F(E2e, TheContestsInterstitialsHoldItStillAndItGoesOnAfterEach) {
    ads = "uncapped";
    Play("contest_ads.script", "MainGame");
    ASSERT_EQ(printed.size(), 14u);
    auto showing = [&](size_t i) { return printed[i]["showing"] != nullptr; };
    auto text = [&](size_t i) { return printed[i]["text"].get<std::string>(); };
    // The completion's ad, then the countdown from its first value once it has closed.
    EXPECT_TRUE(showing(0));
    EXPECT_FALSE(showing(2));
    EXPECT_EQ(text(3), "00:04");
    EXPECT_EQ(text(4), "00:04");
    EXPECT_EQ(text(5), "00:03");
    // The opponent's count-up runs with no ad over it, before the coins.
    EXPECT_FALSE(showing(6));
    const int midway = std::stoi(text(7));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 45);
    EXPECT_FALSE(printed[8]["activeSelf"].get<bool>());
    // The coins, then the count's ad over the final score, the winner effect two seconds of play on.
    EXPECT_FALSE(showing(9));
    EXPECT_EQ(text(10), "+250 coins");
    EXPECT_TRUE(showing(11));
    EXPECT_GE(std::stoi(text(12)), 45);
    EXPECT_FALSE(showing(13));
    EXPECT_EQ(printed[13]["shows"].size(), 2u);
}

TEST_F(E2e, ALossAtCounterFourThenARematchTheOpponentAskedFor) {
    Play("contest_rematch.script", "MainGame", 5);  // seed 5: she asks for a rematch herself
    ASSERT_EQ(printed.size(), 7u);
    EXPECT_EQ(printed[0]["winScore"], 45);
    EXPECT_TRUE(printed[0]["opponentRequestRematch"].get<bool>());
    const int opponent = std::stoi(printed[1]["text"].get<std::string>());
    EXPECT_GE(opponent, 45);
    EXPECT_LE(opponent, 99);
    EXPECT_EQ(printed[2]["TotalCash"], 350);
    EXPECT_EQ(printed[2]["FirstTime"], 1);
    // 5.8 seconds after the press the contest is still on; by 6.2 the scene is a new contest.
    EXPECT_TRUE(printed[3]["win"].get<bool>());
    EXPECT_FALSE(printed[4]["interactable"].get<bool>());
    EXPECT_FALSE(printed[5]["win"].get<bool>());
    EXPECT_EQ(printed[5]["totalScore"], 0);
    EXPECT_EQ(printed[6]["PlayingFirstTime"], 6);
}

TEST_F(E2e, TheOpponentRefusesOrAcceptsAPlayersRematch) {
    struct Case {
        unsigned seed;
        bool accepted;
    };
    for (const Case c : {Case{1, false}, Case{15, true}}) {
        SCOPED_TRACE(c.seed);
        Play("contest_answer.script", "MainGame", c.seed);
        ASSERT_EQ(printed.size(), 4u);
        EXPECT_FALSE(printed[0]["opponentRequestRematch"].get<bool>());
        // Eleven seconds after the press: reloaded when accepted, else the button stays disabled.
        EXPECT_EQ(printed[1]["win"].get<bool>(), !c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(printed[2]["interactable"].get<bool>());
        }
        fs::remove_all(work / "data");
    }
}

TEST_F(E2e, RestartReloadsAtOnceAndTheMenuButtonLeadsToTheMenu) {
    ads = "uncapped";  // the menu's interstitial comes within the first contest's cap
    Play("contest_leave.script", "MainGame");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_FALSE(printed[0]["win"].get<bool>());
}

}  // namespace
}  // namespace vel
