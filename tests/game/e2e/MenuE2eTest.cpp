// The menu played as a player would: the login panel, the badge, the balance, the menu's buttons, the
// exit, matchmaking with seeded draws and the way on to the contest header.

#include <gtest/gtest.h>

#include <fstream>

#include "E2eFixture.h"
#include "platform/core/Log.h"

namespace vel {
namespace {

std::string Avatar(int index) {
    return "sprites/avatars/avatar_0" + std::to_string(index + 1) + ".svg";
}

TEST_F(E2e, ANewPlayerIsRefusedNamesWithoutALetterAndGreetedByHerOwn) {
    Play("menu_new_player.script", "MenuTutorial");
    ASSERT_EQ(printed.size(), 4u);
    std::ifstream names(content / "text/names.txt");
    std::string all((std::istreambuf_iterator<char>(names)), {});
    const std::string suggested = printed[0]["text"];
    EXPECT_FALSE(suggested.empty());
    EXPECT_NE(all.find(suggested + "\n"), std::string::npos) << suggested;
    EXPECT_EQ(printed[1]["text"], "Welcome  a, \n Hope you enjoy the game. Lets be a part of Velmora");
    EXPECT_EQ(printed[2]["picture"], Avatar(3));
    EXPECT_EQ(printed[3]["PlayerName"], " a");
    EXPECT_EQ(printed[3]["PlayerAvatar"], 3);
}

TEST_F(E2e, AReturningPlayerSeesHerBadgeUsesTheButtonsAndLeaves) {
    Play("menu_returning.script", "MainMenu");  // the run ends, with exit code 0, at the exit button
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0]["picture"], Avatar(3));
    EXPECT_EQ(printed[1]["picture"], Avatar(3));
    EXPECT_EQ(printed[2]["links"],
              json::parse(R"([{"url": "https://brindlewood.games/privacy", "opened": true}])"));
    EXPECT_EQ(printed[3]["TotalCash"], 620);
    EXPECT_TRUE(Log::Contains("the game quit", LogLevel::Info));
}

TEST_F(E2e, GiveMoneyShowsItsAmountAtEveryMenuStart) {
    // The game's content with the menu's giveMoney set to 1000 (in the part both menus place).
    EditScenes([](const std::string& name, std::string& scene) {
        if (name != "templates/menu/MenuManager.json") return;
        const std::string from = "\"giveMoney\": 0";
        ASSERT_NE(scene.find(from), std::string::npos);
        scene.replace(scene.find(from), from.size(), "\"giveMoney\": 1000");
    });
    Play("menu_give_money.script", "MainMenu");
}

TEST_F(E2e, MatchmakingCountsDownAndTheVersusPanelLeadsToTheContest) {
    Play("matchmaking.script", "MainMenu", 1);
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0]["picture"], Avatar(2));  // the frame the highlight stopped on
    EXPECT_EQ(printed[1]["picture"], Avatar(4));
    EXPECT_EQ(printed[2]["picture"], Avatar(2));  // the same face in the contest header
    EXPECT_EQ(printed[3]["OpponentAvatar"], 3);
}

TEST_F(E2e, EverySeededMatchShowsOneOpponentFromTheHighlightToTheHeader) {
    struct Case {
        unsigned seed;
        int steps, stored, frame;
    };
    for (Case c : {Case{1, 32, 3, 2}, Case{4, 35, 0, 5}, Case{2, 36, 1, 0}}) {
        Play("matchmaking_outcome.script", "MainMenu", c.seed);
        ASSERT_EQ(printed.size(), 10u);
        EXPECT_EQ(printed[0]["OpponentAvatar"], c.stored) << c.steps;
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(printed[1 + f]["activeSelf"], f == c.frame) << c.steps << " frame " << f;
        EXPECT_EQ(printed[7]["picture"], Avatar(c.frame)) << c.steps;
        EXPECT_EQ(printed[8]["picture"], Avatar(c.frame)) << c.steps;
        EXPECT_EQ(printed[9]["text"], printed[0]["OpponentName"]);
    }
}

TEST_F(E2e, QuickPlayMeetsARivalEvenOnANewPlayersFirstContest) {
    Play("quick_play_rival.script");
    ASSERT_EQ(printed.size(), 2u);
    const std::string rival = printed[0]["OpponentName"];
    EXPECT_FALSE(rival.empty());
    EXPECT_EQ(printed[1]["text"], rival);
    const int face = printed[0]["OpponentAvatar"];
    EXPECT_TRUE(face >= 0 && face < 6) << face;
}

}  // namespace
}  // namespace vel
