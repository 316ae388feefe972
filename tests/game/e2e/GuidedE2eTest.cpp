#include "E2eFixture.h"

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
    "Canvas/LipsticksContent/Frame/Scroll/Viewport/LipsticksTools/Lipstick01/Tool",
    "Canvas/MakeupCategories/BrowsButton",
    "TutorialCanvas/Guide/FinishHint/Done",
};

TEST_F(E2e, ANewPlayerFollowsTheGuideThroughHerFirstContestAndTheNextRunSkipsIt) {
    Play("guided_first_run.script");
    ASSERT_EQ(printed.size(), kPointedAt.size() + 2);
    for (size_t i = 0; i < kPointedAt.size(); ++i) {
        const json& pointer = printed[i];
        // Between rests the hand may be on its way back from its rest spot: either way, its target is
        // the control or the spot beside it.
        const std::string target = pointer["target"].get<std::string>();
        EXPECT_TRUE(target == kPointedAt[i] || target.find("Rest") != std::string::npos)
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

}  // namespace
}  // namespace vel
