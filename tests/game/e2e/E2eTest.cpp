// Whole runs of the game, driven by headless scripts as a player would play: the scene chain, the
// dress-up scene's lists and modes, the camera, buying items and the store keys left behind.

#include <gtest/gtest.h>

#include <set>

#include "E2eFixture.h"
#include "platform/core/Log.h"
#include "platform/io/Png.h"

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
    // mode, the balance and the contest counter, the cross-promotion's place and the counter of the
    // sample feed's first app, nothing else: the rotation waits while matchmaking covers the menu and
    // hides the icon, so no app counts as shown unseen.
    const json& store = printed[3];
    EXPECT_EQ(store.size(), 10u) << store.dump();
    EXPECT_EQ(store["GameToShow"], 0);  // the dress-up scene's copy started the list over
    EXPECT_EQ(store["com.brindlewood.nailparlor"], 1);
    EXPECT_FALSE(store.contains("com.brindlewood.spaday")) << store.dump();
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

// Headless runs skip drawing the frames nobody looks at; the game must not notice. Each script runs
// from an empty store both ways, and every printed state and every screenshot is the same.
class E2eBothWays : public E2e, public ::testing::WithParamInterface<const char*> {};

TEST_P(E2eBothWays, SkippingFramesNobodyLooksAtChangesNothing) {
    const std::string script = GetParam();
    const std::string first = script.starts_with("menu_") ? "MainMenu" : "MainGame";
    std::vector<json> printedBoth[2];
    std::vector<Image> shotsBoth[2];
    for (int every = 0; every < 2; ++every) {
        fs::remove_all(work / "data");
        fs::remove_all(work / "shots");
        fs::create_directories(work / "shots");
        drawEveryFrame = every == 1;
        Play(script, first);
        printedBoth[every] = printed;
        std::vector<fs::path> files;
        for (const auto& f : fs::directory_iterator(work / "shots")) files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            Image img;
            std::string error;
            EXPECT_TRUE(Png::DecodeFile(f, img, error)) << error;
            shotsBoth[every].push_back(std::move(img));
        }
    }
    ASSERT_EQ(printedBoth[0].size(), printedBoth[1].size());
    for (size_t i = 0; i < printedBoth[0].size(); ++i) EXPECT_EQ(printedBoth[0][i], printedBoth[1][i]);
    ASSERT_EQ(shotsBoth[0].size(), shotsBoth[1].size());
    for (size_t i = 0; i < shotsBoth[0].size(); ++i)
        EXPECT_TRUE(shotsBoth[0][i].rgba == shotsBoth[1][i].rgba) << "screenshot " << i;
}
INSTANTIATE_TEST_SUITE_P(Scripts, E2eBothWays,
                         ::testing::Values("purchase.script", "wheel.script", "menu_returning.script"));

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

TEST_F(E2e, ABuyPanelOpenedAtTheFootOfAListShowsWhole) {
    Play("buy_panel_in_view.script", "MainGame");
    ASSERT_EQ(printed.size(), 2u);
    const auto top = [&](size_t i) { return printed[i]["rect"][1].get<float>(); };
    const auto bottom = [&](size_t i) { return top(i) + printed[i]["rect"][3].get<float>(); };
    EXPECT_GE(top(1), top(0) - 0.5f);
    EXPECT_LE(bottom(1), bottom(0) + 0.5f);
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
