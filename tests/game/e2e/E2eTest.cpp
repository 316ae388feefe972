// Whole runs of the game, driven by headless scripts as a player would play: the scene chain, the
// dress-up scene's lists and modes, the camera, buying items and the store keys left behind.

#include <gtest/gtest.h>

#include <set>

#include "E2eFixture.h"
#include "platform/core/Log.h"

namespace vel {
namespace {

TEST_F(E2e, FirstRunThroughTheChainToTheDressUpScene) {
    Play("first_run.script");
    ASSERT_EQ(printed.size(), 4u);
    auto camera = [&](size_t i, float x, float y, float z, float size) {
        const json& c = printed[i];
        EXPECT_NEAR(c["position"][0].get<float>(), x, 0.02) << c.dump();
        EXPECT_NEAR(c["position"][1].get<float>(), y, 0.02) << c.dump();
        EXPECT_NEAR(c["position"][2].get<float>(), z, 0.05) << c.dump();
        EXPECT_NEAR(c["orthographicSize"].get<float>(), size, 0.02) << c.dump();
    };
    camera(0, 0, 0, -10, 5);       // dress-up framing
    camera(1, -0.01f, 3, -20, 2);  // make-up framing
    camera(2, 0, 0, -10, 5);       // back again
    // What a first run leaves in the store: the music rotation, the profile, the matched opponent and
    // mode, the balance and the contest counter, nothing else.
    const json& store = printed[3];
    EXPECT_EQ(store.size(), 8u) << store.dump();
    EXPECT_EQ(store["PlayMusic"], 1);
    EXPECT_EQ(store["PlayingFirstTime"], 1);
    EXPECT_EQ(store["PlayerAvatar"], 0);
    EXPECT_EQ(store["TotalCash"], 0);
    EXPECT_FALSE(store["PlayerName"].get<std::string>().empty());
    EXPECT_FALSE(store["OpponentName"].get<std::string>().empty());
    EXPECT_GE(store["OpponentAvatar"].get<int>(), 0);
    EXPECT_LE(store["SelectedMode"].get<int>(), 3);
    EXPECT_FALSE(Log::Contains("binding")) << "a button's binding failed";
}

TEST_F(E2e, DressingUpAndBuyingWithCoinsSurviveARestart) {
    Play("purchase.script", "MainGame");
    ASSERT_EQ(printed.size(), 4u);
    static const std::set<std::string> kPraise = {"Great choice!",
                                                  "Beautiful Item!",
                                                  "You have a sweet taste!",
                                                  "Amazing Product!",
                                                  "Perfect item to increase win probability!",
                                                  "What a choice!"};
    EXPECT_TRUE(kPraise.count(printed[0]["text"].get<std::string>())) << printed[0].dump();
    EXPECT_TRUE(printed[0]["activeInHierarchy"].get<bool>());
    // The popup shows the bought item's own picture.
    EXPECT_EQ(printed[1]["picture"], printed[2]["picture"]) << printed[1].dump() << printed[2].dump();
    EXPECT_EQ(printed[1]["picture"], "sprites/hair/hair_04.svg");
    const json& prefs = printed[3];
    EXPECT_EQ(prefs["TotalCash"], 50);
    EXPECT_EQ(prefs["MainGameHairButtons3Locked"], 1);
    EXPECT_FALSE(prefs.contains("MainGameHairButtons6Locked"));
    Play("after_restart.script", "MainGame");
}

// The phone's back button, as Escape gives it on a desktop: what is open closes before the scene goes
// back, and the scene asks before it is left.
TEST_F(E2e, BackKeyClosesWhatIsOpenThenWalksBackToTheExitPrompt) {
    Play("back_key.script", "MainGame");
    EXPECT_TRUE(Log::Contains("back: PopupCanvas/PopupPanel/Card/CloseButton", LogLevel::Info));
    Play("menu_back_key.script", "MainMenu");
    EXPECT_TRUE(Log::Contains("back: Canvas/MainPanel/ExitButton", LogLevel::Info));
}

TEST_F(E2e, TheWheelMovesAListThreeItemsANotch) {
    Play("wheel.script", "MainGame");
    ASSERT_EQ(printed.size(), 3u);
    const auto y = [&](size_t i) { return printed[i]["position"][1].get<float>(); };
    constexpr float kItemStep = 290;  // a card and the gap after it, in canvas pixels
    EXPECT_NEAR(y(0) - y(1), 3 * kItemStep, 1);
    EXPECT_NEAR(y(2), y(0), 1);
}

}  // namespace
}  // namespace vel
