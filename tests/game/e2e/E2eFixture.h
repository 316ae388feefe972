#pragma once

// Whole runs of the game driven by headless scripts from tests/game/e2e.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/headless/Driver.h"
#include "platform/headless/FrontEnd.h"
#include "platform/ui/RectTransform.h"

namespace vel {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Where the last layout put an interface object, in screen pixels (empty, and a test failure, when it
// is missing).
inline Rect ScreenRectOf(Engine& engine, const std::string& path) {
    SceneObject* o = engine.Find(path);
    EXPECT_NE(o, nullptr) << path;
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->screenRect() : Rect{};
}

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
    void Play(const std::string& scriptName, const std::string& firstScene = "", unsigned seed = 11) {
        std::ifstream in(fs::path(VELMORA_SOURCE_TESTS) / "game/e2e" / scriptName);
        ASSERT_TRUE(in) << scriptName;
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ParseScript(text.str(), commands, error)) << error;
        for (auto& c : commands) {
            if (std::string* file = c.OutputFile()) *file = (work / "shots" / *file).string();
        }
        RuntimeOptions o;
        o.contentDir = content;
        o.dataDir = work / "data";
        o.seed = seed;
        o.firstScene = firstScene;
        o.ads = ads;
        o.platform = platform;
        o.region = region;
        o.audience = audience;
        o.promoServer = promoServer;
        o.reducedMotion = reducedMotion;
        o.dt = 1.0 / 30;  // half the frames of a phone's step: the same game, faster tests
        Runtime runtime(o);
        ASSERT_TRUE(runtime.Start(error)) << error;
        FrontEnd front(runtime, false);
        std::ostringstream out;
        Driver driver(runtime, front.Hooks(), out);
        driver.DrawEveryFrame(drawEveryFrame);
        ASSERT_EQ(driver.Run(commands, 0, error), 0) << error << "\nscreenshots in " << work / "shots";
        printed.clear();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) printed.push_back(json::parse(line));
    }

  public:
    // Plays a copy of the game's content from now on, every scene and template file passed through
    // `edit` (its path in the content folder, "scenes/MainMenu.json", and its text) on the way.
    void EditScenes(const std::function<void(const std::string& name, std::string& text)>& edit) {
        content = work / "content";
        fs::create_directories(content);
        const fs::path real = VELMORA_CONTENT_DIR;
        for (const auto& e : fs::directory_iterator(real)) {
            const auto name = e.path().filename();
            if (name != "scenes" && name != "templates")
                fs::create_directory_symlink(e.path(), content / name);
        }
        for (const char* folder : {"scenes", "templates"}) {
            for (const auto& e : fs::recursive_directory_iterator(real / folder)) {
                const fs::path rel = fs::relative(e.path(), real);
                if (e.is_directory()) {
                    fs::create_directories(content / rel);
                    continue;
                }
                std::ifstream in(e.path());
                std::string text((std::istreambuf_iterator<char>(in)), {});
                edit(rel.generic_string(), text);
                fs::create_directories((content / rel).parent_path());
                std::ofstream(content / rel) << text;
            }
        }
    }

    // A run of the game's content from `scene`, headless at the tests' step, that a test drives with
    // scripts and reaches into between them; `Run` plays a script's text.
    struct Session {
        Session(const E2e& test, const std::string& scene, unsigned seed = 3)
            : runtime(Options(test, scene, seed)),
              front((Start(runtime), runtime), false),
              driver(runtime, front.Hooks(), out) {}
        static RuntimeOptions Options(const E2e& test, const std::string& scene, unsigned seed) {
            RuntimeOptions o;
            o.contentDir = test.content;
            o.dataDir = test.work / "data";
            o.seed = seed;
            o.firstScene = scene;
            o.dt = 1.0 / 30;
            return o;
        }
        static void Start(Runtime& runtime) {
            std::string error;
            EXPECT_TRUE(runtime.Start(error)) << error;
        }
        int Run(const std::string& script) {
            std::vector<ScriptCommand> commands;
            std::string error;
            EXPECT_TRUE(ParseScript(script, commands, error)) << error;
            const int code = driver.Run(commands, 0, error);
            EXPECT_EQ(code, 0) << error;
            return code;
        }
        Runtime runtime;
        FrontEnd front;
        std::ostringstream out;
        Driver driver;
    };

    fs::path work;
    fs::path content = VELMORA_CONTENT_DIR;  // the content the runs play
    std::vector<json> printed;               // every `print` line of the last run
    std::string ads;                         // the ad profile of the runs (empty: the default)
    bool drawEveryFrame = false;  // false: only the frames a screenshot looks at, as the runner does
    RunningPlatform platform = RunningPlatform::Other;  // the device the runs play as
    ads::Region region = ads::Region::Other;            // where the player is, for the consent form
    ads::Audience audience = ads::Audience::General;    // who the build is for
    std::string promoServer;     // the cross-promotion feed's server; empty: the sample feed
    bool reducedMotion = false;  // the device's settings ask for less motion
};

}  // namespace vel
