// Whole runs of the game, driven by headless scripts as a player would play: the scene chain, the
// dress-up scene's lists and modes, the camera, buying items and the store keys left behind.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/headless/Driver.h"
#include "platform/headless/FrontEnd.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class E2e : public ::testing::Test {
  protected:
    E2e() {
        work = fs::temp_directory_path() / ("velmora-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "shots");
        Log::Clear();
    }
    ~E2e() override {
        if (!HasFailure()) fs::remove_all(work);
    }

    // Runs a script from tests/game/e2e with the store kept in this test's folder (which persists
    // between runs of one test, as the device's would); screenshots go to work/shots.
    void Play(const std::string& scriptName, const std::string& firstScene = "") {
        std::ifstream in(fs::path(VELMORA_SOURCE_TESTS) / "game/e2e" / scriptName);
        ASSERT_TRUE(in) << scriptName;
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ParseScript(text.str(), commands, error)) << error;
        for (auto& c : commands) {
            if (c.kind == ScriptCommand::Kind::Screenshot) c.path = (work / "shots" / c.path).string();
        }
        RuntimeOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.dataDir = work / "data";
        o.seed = 11;
        o.firstScene = firstScene;
        o.dt = 1.0 / 30;  // half the frames of a phone's step: the same game, faster tests
        Runtime runtime(o);
        ASSERT_TRUE(runtime.Start(error)) << error;
        FrontEnd front(runtime, false);
        std::ostringstream out;
        Driver driver(runtime, front.Hooks(), out);
        ASSERT_EQ(driver.Run(commands, 0, error), 0) << error << "\nscreenshots in " << work / "shots";
        printed.clear();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) printed.push_back(json::parse(line));
    }

    fs::path work;
    std::vector<json> printed;  // every `print` line of the last run
};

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
    // What a first run leaves in the store: the music rotation and the contest counter, nothing else.
    EXPECT_EQ(printed[3], json::parse(R"({"PlayMusic": 1, "PlayingFirstTime": 1})"));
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

}  // namespace
}  // namespace vel
