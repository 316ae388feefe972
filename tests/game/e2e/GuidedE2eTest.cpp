#include <algorithm>
#include <map>

#include "E2eFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

// The hand of each printed pointer, in the order the script prints them, points at what the script
// then taps or presses.
const std::vector<std::string> kPointedAt = {
    "Canvas/LoginPanel/Card/ConfirmButton",
    "Canvas/MainPanel/PlayButton",
    "Canvas/DressupCategories/DressesButton",
    "Canvas/DressesContent/Frame/TutorialScroll/Viewport/TutorialDressesButtons/DressesButtons2",
    "Canvas/DressupCategories/HairButton",
    "Canvas/HairContent/Frame/TutorialScroll/Viewport/TutorialHairButtons/HairButtons2",
    "Canvas/DressupCategories/ShoesButton",
    "Canvas/ShoesContent/Frame/TutorialScroll/Viewport/TutorialShoesButtons/ShoesButtons2",
    "Canvas/GotoMakeupButton",
    "Canvas/MakeupCategories/LipstickButton",
    "Canvas/LipsticksContent/Frame/Scroll/Viewport/LipsticksTools/Lipstick02/Tool",
    "Canvas/MakeupCategories/BrowsButton",
    "TutorialCanvas/Guide/FinishHint/Done",
};

TEST_F(E2e, ANewPlayerFollowsTheGuideThroughHerFirstContestAndTheNextRunSkipsIt) {
    Play("guided_first_run.script");
    ASSERT_EQ(printed.size(), kPointedAt.size() + 2);
    for (size_t i = 0; i < kPointedAt.size(); ++i) {
        const json& pointer = printed[i];
        // Between rests the hand may be on its way back from its rest spot: either way, its target is
        // the control (or a spot on it) or the spot beside it.
        const std::string target = pointer["target"].get<std::string>();
        EXPECT_TRUE(target == kPointedAt[i] || target.rfind(kPointedAt[i] + "/", 0) == 0 ||
                    target.find("Rest") != std::string::npos)
            << i << ": " << target;
        bool aims = false;
        for (const auto& c : pointer["detail"])
            if (c["type"] == "MoveToTargetTutorial") aims = c["state"]["totalTargets"] == 2.0;
        EXPECT_TRUE(aims) << i;
    }
    const json& game = printed[kPointedAt.size()];
    EXPECT_EQ(game["winScore"], 25);
    EXPECT_TRUE(game["lipsticksChanged"].get<bool>());
    EXPECT_TRUE(game["eyebrowsChanged"].get<bool>());
    EXPECT_TRUE(game["shoesChanged"].get<bool>());
    const json& prefs = printed.back();
    EXPECT_EQ(prefs["FirstTime"], 1);
    EXPECT_GE(prefs["TotalCash"].get<int>(), 250);

    Play("guided_next_run.script");
}

// The last `n` things the audio system was asked for, as "action clip".
std::vector<std::string> Last(const json& audio, size_t n) {
    std::vector<std::string> out;
    const json& events = audio["events"];
    for (size_t i = events.size() > n ? events.size() - n : 0; i < events.size(); ++i)
        out.push_back(events[i]["action"].get<std::string>() + " " + events[i]["clip"].get<std::string>());
    return out;
}

bool MusicPlays(const json& audio) {
    for (const auto& p : audio["playing"])
        if (p["clip"] == "sounds/music.wav") return !p["paused"].get<bool>();
    return false;
}

TEST_F(E2e, SoundAndMusicSwitchFromTheMenuButtonsAndTheDrawer) {
    Play("sound_settings.script");
    ASSERT_EQ(printed.size(), 6u);
    // The menu's buttons: the pause set, then cleared, with no click of their own.
    EXPECT_TRUE(printed[0]["paused"].get<bool>());
    EXPECT_EQ(Last(printed[0], 1), (std::vector<std::string>{"pause-all "}));
    EXPECT_FALSE(printed[1]["paused"].get<bool>());
    EXPECT_EQ(Last(printed[1], 1), (std::vector<std::string>{"resume-all "}));
    EXPECT_FALSE(MusicPlays(printed[2]));
    EXPECT_EQ(Last(printed[2], 1), (std::vector<std::string>{"pause sounds/music.wav"}));
    // The drawer: the click, then the pause; the music switch cannot be pressed meanwhile.
    bool interactable = true;
    for (const auto& c : printed[3]["detail"])
        if (c["type"] == "Button") interactable = c["state"]["interactable"].get<bool>();
    EXPECT_FALSE(interactable);
    EXPECT_TRUE(printed[4]["paused"].get<bool>());
    EXPECT_EQ(Last(printed[4], 2), (std::vector<std::string>{"one-shot sounds/click.wav", "pause-all "}));
    EXPECT_FALSE(printed[5]["paused"].get<bool>());
    EXPECT_TRUE(MusicPlays(printed[5]));
}

TEST_F(E2e, StoredSwitchesShowAtStartAndAnOddValueReadsAsOn) {
    Play("sound_stored.script");
    ASSERT_EQ(printed.size(), 2u);
    // "Music" 1: the audio service starts the music; the drawer alone leaves it playing.
    EXPECT_TRUE(MusicPlays(printed[0]));
    EXPECT_FALSE(printed[0]["paused"].get<bool>());
    // The menu's button pairs stop it; "Sound" 7 reads as on and is logged.
    EXPECT_FALSE(MusicPlays(printed[1]));
    EXPECT_EQ(Last(printed[1], 2)[0], "stop sounds/music.wav");
    EXPECT_FALSE(printed[1]["paused"].get<bool>());
    EXPECT_TRUE(Log::Contains("stored \"Sound\" is 7"));
}

TEST_F(E2e, PointersLoopOverTheirTargets) {
    // The game's content with the pointers' scene added to the build.
    content = work / "content";
    fs::create_directories(content / "scenes");
    const fs::path real = VELMORA_CONTENT_DIR;
    for (const auto& e : fs::directory_iterator(real)) {
        const auto name = e.path().filename();
        if (name != "scenes" && name != "build.json") fs::create_directory_symlink(e.path(), content / name);
    }
    for (const auto& e : fs::directory_iterator(real / "scenes"))
        fs::create_symlink(e.path(), content / "scenes" / e.path().filename());
    fs::copy_file(fs::path(VELMORA_SOURCE_TESTS) / "game/e2e/pointers.json",
                  content / "scenes/Pointers.json");
    std::ifstream in(real / "build.json");
    std::string build((std::istreambuf_iterator<char>(in)), {});
    const std::string first = "\"Splash\"";
    ASSERT_NE(build.find(first), std::string::npos);
    build.replace(build.find(first), first.size(), first + ", \"Pointers\"");
    std::ofstream(content / "build.json") << build;
    Play("pointers.script", "Pointers");
    ASSERT_EQ(printed.size(), 240u);

    struct Seen {
        std::vector<int> targets;  // the target approached, each change once
        std::vector<std::vector<double>> at;
        std::vector<bool> moving;
    };
    std::map<std::string, Seen> seen;
    for (const json& p : printed) {
        Seen& s = seen[p["path"].get<std::string>()];
        const int t = static_cast<int>(p["currentTarget"].get<double>());
        if (s.targets.empty() || s.targets.back() != t) s.targets.push_back(t);
        s.at.push_back(p["at"].get<std::vector<double>>());
        s.moving.push_back(p["move"].get<bool>());
    }
    // Three targets, Yoyo: 0 -> 1 -> 2, then straight back to 0 (along the diagonal), and again.
    const Seen& yoyo = seen["Yoyo3"];
    ASSERT_GE(yoyo.targets.size(), 6u);
    EXPECT_EQ(std::vector<int>(yoyo.targets.begin(), yoyo.targets.begin() + 6),
              (std::vector<int>{1, 2, 0, 1, 2, 0}));
    for (const auto& a : yoyo.at) {
        if (a[1] > 0 && a[0] < 100) {
            EXPECT_NEAR(a[0], a[1], 1e-3);  // off the edges: on the diagonal
        }
    }
    // Two targets, Restart: never back by gliding; put on the first target again.
    const Seen& restart = seen["Restart2"];
    int jumps = 0;
    for (size_t i = 1; i < restart.at.size(); ++i) {
        if (restart.at[i][0] < restart.at[i - 1][0]) {
            ++jumps;
            EXPECT_EQ(restart.at[i][0], 0);
        }
        EXPECT_EQ(restart.at[i][1], 200);
    }
    EXPECT_GE(jumps, 3);
    // A single target: reached and kept, resting again and again.
    const Seen& one = seen["OneTarget"];
    EXPECT_EQ(one.at.back(), (std::vector<double>{300, 0, 0}));
    EXPECT_EQ(one.targets, (std::vector<int>{0}));
    EXPECT_GE(std::count(one.moving.begin(), one.moving.end(), false), 20);
    // No rest: it never stops, turning in the frame it arrives.
    const Seen& none = seen["NoRest"];
    EXPECT_EQ(std::count(none.moving.begin(), none.moving.end(), false), 0);
    EXPECT_GE(none.targets.size(), 8u);
}

TEST_F(E2e, TheGuidesHandHeadsForItsFirstTargetOnceTheLayoutHasPlacedIt) {
    Play("guide_first_frames.script", "GameTutorial");
    ASSERT_EQ(printed.size(), 3u);
    auto state = [&](size_t i) {
        for (const auto& c : printed[i]["detail"])
            if (c["type"] == "MoveToTargetTutorial") return c["state"];
        return json();
    };
    const std::string dresses = "Canvas/DressupCategories/DressesButton";
    EXPECT_EQ(state(0)["target"], dresses);
    EXPECT_TRUE(state(0)["move"].get<bool>());
    EXPECT_EQ(state(1)["target"], dresses);
    // On its way: no longer where it started, not yet there.
    EXPECT_NE(state(1)["at"], state(0)["at"]);
    EXPECT_NE(state(1)["at"], state(1)["position"]);
    // There by now, resting before the way back to its spot.
    EXPECT_EQ(state(2)["at"], state(1)["position"]);
}

TEST_F(E2e, TheGuidesHandOnPlayLeavesTheHintUnderItWhole) {
    Session run(*this, "MenuTutorial");
    ASSERT_EQ(run.Run("frames 2\ntap Canvas/LoginPanel/Card/ConfirmButton\n"
                      "tap PopupCanvas/PopupPanel/Card/CloseButton\n"),
              0);
    Engine& engine = run.runtime.engine();
    Engine::Scope scope(engine);
    ASSERT_TRUE(engine.Find("Canvas/MainPanel/Guide")->activeInHierarchy());
    auto hint = [&] { return engine.Find("Canvas/MainPanel/PlayHint")->GetComponent<Text>(); };
    ASSERT_EQ(hint()->ShownText(), "Meet a rival and win coins!");
    // Every frame of two rounds of the hand's glide, press and rest, its picture's whole box keeps off
    // the hint's drawn line (centred in its box) and off the banner's room at the screen's bottom.
    for (int frame = 0; frame < 150; ++frame) {
        ASSERT_EQ(run.Run("frames 1\n"), 0);
        UiSystem::Layout();
        const Rect hand = ScreenRectOf(engine, "Canvas/MainPanel/Guide/Pointer/Hand");
        const Rect box = hint()->screenRect();
        const Vec2 size = hint()->DrawnSize();
        const Rect line{box.x + (box.w - size.x) / 2, box.y + (box.h - size.y) / 2, size.x, size.y};
        const bool apart = hand.x + hand.w <= line.x || line.x + line.w <= hand.x ||
                           hand.y + hand.h <= line.y || line.y + line.h <= hand.y;
        ASSERT_TRUE(apart) << "frame " << frame << ": the hand at " << hand.x << "," << hand.y
                           << " covers the hint";
        ASSERT_LE(hand.y + hand.h, 1920 - 150) << "frame " << frame;
    }
}

}  // namespace
}  // namespace vel
