// Matchmaking and the versus sequence, timed with the engine's fixed step.

#include <gtest/gtest.h>

#include "MenuRig.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "game/services/PrefKeys.h"
#include "game/shell/MenuScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::ManualScene;
using game::MenuScript;
namespace Keys = game::PrefKeys;

// Stores the player's name and avatar before a test calls LoadMenu, so the menu starts with a
// known player and not with the login panel. The name holds markup characters, so a label that
// shows "Ann <b>" in full proves that it treats names as plain text.
class MatchmakingTest : public MenuTest {
  protected:
    void SetUp() override {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "throw";
        clip->duration = 0.1;
        game::AudioMangr::Instance()->throwClip = clip;
        prefs->SetString(Keys::PlayerName, "Ann <b>");
        prefs->SetInt(Keys::PlayerAvatar, 4);
    }
    bool StartShown() const { return rig.menu->StartButton->activeSelf(); }
    // Compares the whole label, so StepUntil(Found) ends on the first frame that shows the match.
    bool Found() const { return rig.menu->statusText->ShownText() == "Match Found!"; }
    int Count(const std::vector<std::string>& sounds, const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

// The show starts on frame 0 and stops on steps % 6, while the stored avatar number is one higher
// and wraps at six. For 33 steps the highlight stops on frame 3 and 4 is stored; for 35 it stops
// on frame 5 and 0 is stored. Later screens must undo that shift to show the same face.
TEST_F(MatchmakingTest, EveryStoppingFrameShowsOneOpponentFromTheHighlightToTheContestHeader) {
    prefs->SetInt(Keys::FirstTime, 1);
    struct Case {
        int steps, stored;
    };
    for (Case c : {Case{32, 3}, Case{33, 4}, Case{34, 5}, Case{35, 0}, Case{36, 1}}) {
        LoadMenu();
        // The draws are used in this order: number of steps, index into the names, mode. Index 1
        // is "Belisse" in the rig's names.
        Random::Script({c.steps, 1, 0});
        rig.menu->StartMatchMaking();
        StepUntil([&] { return StartShown(); });
        const int stopped = c.steps % 6;
        EXPECT_EQ(Shown(rig.frames), stopped) << c.steps;
        const std::string face = "avatar" + std::to_string(stopped);
        EXPECT_TRUE(rig.menu->opponentAvatarMatchMaking->object()->activeSelf());
        EXPECT_EQ(PictureName(rig.menu->opponentAvatarMatchMaking.get()), face) << c.steps;
        EXPECT_EQ(prefs->GetInt(Keys::OpponentAvatar), c.stored) << c.steps;
        // From here the face comes from the stored number, no longer from the highlighted frame.
        rig.menu->LoadGameplay();
        EXPECT_EQ(PictureName(rig.menu->opponentAvatarVersusPanel.get()), face) << c.steps;
        StepUntil([&] { return engine.ActiveSceneName() == "MainGame"; });
        // Gives the new scene one frame to fill in its header before it is read.
        Step();
        EXPECT_EQ(PictureName(dressup.oponentAvatar), face) << c.steps;
        EXPECT_EQ(dressup.oponentName->ShownText(), "Belisse");
        // The player's own avatar is stored without the shift: 4 means "avatar4".
        EXPECT_EQ(PictureName(dressup.playerAvatar), "avatar4");
    }
}

TEST_F(MatchmakingTest, TheShowStopsAfterItsStepsThenCountsDownAndOffersStart) {
    LoadMenu();
    // Taking the sounds also empties the list, so the next check sees just what StartMatchMaking
    // plays.
    TakeSounds();
    Random::Script({32, 2, 0});
    rig.menu->StartMatchMaking();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"button"});
    EXPECT_FALSE(rig.menu->mainmenuPanel->activeSelf());
    EXPECT_TRUE(rig.menu->matchMakingPanel->activeSelf());
    EXPECT_EQ(rig.menu->playernameMatchMaking->ShownText(), "Ann <b>");
    EXPECT_EQ(PictureName(rig.menu->playerAvatar.get()), "avatar4");
    EXPECT_EQ(rig.menu->statusText->ShownText(), "Finding an opponent...");

    // StepUntil counts whole frames, hence the tolerance of one frame.
    EXPECT_NEAR(StepUntil([&] { return Found(); }), 3.3, kFrame);
    EXPECT_EQ(Shown(rig.frames), 2);
    EXPECT_EQ(rig.menu->opponentNameMatchMaking->ShownText(), "Corabel");
    EXPECT_EQ(prefs->GetString(Keys::OpponentName), "Corabel");
    EXPECT_EQ(prefs->GetInt(Keys::OpponentAvatar), 3);

    // 00:03 half a second after the match, then one label and one tick a second.
    double at = 0;
    for (const char* label : {"00:03", "00:02", "00:01", "00:00"}) {
        at += StepUntil([&] { return rig.menu->timeText->ShownText() == label; });
        // For "00:03" this covers the whole search as well, so a tick before the match would fail
        // here.
        EXPECT_EQ(Count(TakeSounds(), "tick"), 1) << label;
        // The fifth character is the seconds digit: "00:02" is due at 0.5 + (3 - 2) = 1.5 s after
        // the match and "00:00" at 3.5 s.
        EXPECT_NEAR(at, label == std::string("00:03") ? 0.5 : 0.5 + (3 - (label[4] - '0')), kFrame) << label;
    }
    EXPECT_NEAR(StepUntil([&] { return StartShown(); }), 1.0, kFrame);
    EXPECT_FALSE(rig.menu->timeText->object()->activeSelf());
    EXPECT_EQ(Shown(rig.frames), 2);  // the highlight stays on the frame it stopped on
}

// A scene set on the menu wins over the drawn number. In those four cases the draw differs from
// the expected mode, so a menu that used the draw by mistake would be noticed.
TEST_F(MatchmakingTest, TheModeIsTheScenesChoiceOrTheDrawnNumber) {
    struct Case {
        ManualScene scene;
        int drawn, stored;
    };
    for (Case c :
         {Case{ManualScene::None, 2, 2}, Case{ManualScene::None, 0, 0}, Case{ManualScene::Beach, 0, 2},
          Case{ManualScene::Indian, 3, 1}, Case{ManualScene::Party, 1, 3}, Case{ManualScene::City, 3, 0}}) {
        LoadMenu();
        // Must follow LoadMenu, which builds a new MenuScript each time.
        rig.menu->selectScene = c.scene;
        Random::Script({34, 0, c.drawn});
        rig.menu->StartMatchMaking();
        StepUntil([&] { return StartShown(); });
        EXPECT_EQ(prefs->GetInt(Keys::SelectedMode), c.stored) << static_cast<int>(c.scene) << " " << c.drawn;
        // The mode is drawn even when the scene decides it, so the number of draws per match stays
        // at three.
        EXPECT_EQ(Random::ScriptedLeft(), 0u);
    }
}

// LoadGameplay works here from stored values alone, without a match in this visit. FirstTime picks
// the scene: 0 leads to the tutorial and 1 to the contest.
TEST_F(MatchmakingTest, TheVersusSequenceShowsTheStoredPlayersAndLoadsTheContestAfterFourPointEightSeconds) {
    for (auto [firstTime, scene] : {std::pair{0, "GameTutorial"}, std::pair{1, "MainGame"}}) {
        prefs->SetInt(Keys::FirstTime, firstTime);
        prefs->SetString(Keys::OpponentName, "Bea <i>");
        prefs->SetInt(Keys::OpponentAvatar, 0);
        LoadMenu();
        TakeSounds();
        rig.menu->LoadGameplay();
        EXPECT_TRUE(rig.menu->versusPanel->activeSelf());
        EXPECT_EQ(rig.menu->opponentNameVersusPanel->ShownText(), "Bea <i>");
        EXPECT_EQ(PictureName(rig.menu->opponentAvatarVersusPanel.get()), "avatar5");  // the sixth, for 0
        EXPECT_EQ(rig.menu->playerNameVersusPanel->ShownText(), "Ann <b>");
        EXPECT_EQ(PictureName(rig.menu->playerAvatarVersusPanel.get()), "avatar4");
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"throw"});
        // 48 frames are 0.8 s; the second throw has sounded by then.
        Step(48);
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"throw"});
        // 4.8 s are 288 frames. With 48 already run, this stops one frame short, so the next step
        // must be the one that changes the scene.
        Step(288 - 48 - 1);
        EXPECT_EQ(engine.ActiveSceneName(), "MainMenu") << scene;
        Step();
        EXPECT_EQ(engine.ActiveSceneName(), scene);
    }
}

TEST_F(MatchmakingTest, SecondPressesOfPlayAndStartChangeNothing) {
    prefs->SetInt(Keys::FirstTime, 1);
    LoadMenu();
    // Three draws for the first match and three that a wrongly started second match would use up.
    Random::Script({33, 1, 0, 35, 2, 1});
    rig.menu->StartMatchMaking();
    // One second in, well inside the search.
    Step(60);
    rig.menu->StartMatchMaking();
    rig.menu->LoadGameplay();  // before the match is found: the stored opponent is the last match's
    EXPECT_FALSE(rig.menu->versusPanel->activeSelf());
    StepUntil([&] { return StartShown(); });
    EXPECT_EQ(Random::ScriptedLeft(), 3u);  // the second press drew nothing
    EXPECT_EQ(prefs->GetInt(Keys::OpponentAvatar), 4);
    EXPECT_EQ(prefs->GetString(Keys::OpponentName), "Belisse");
    TakeSounds();
    rig.menu->LoadGameplay();
    Step(30);
    rig.menu->LoadGameplay();
    rig.menu->StartMatchMaking();
    // The 30 frames since the first press are 0.5 s of the 4.8; a restarted sequence would take
    // longer than the rest.
    EXPECT_NEAR(StepUntil([&] { return engine.ActiveSceneName() == "MainGame"; }), 4.8 - 0.5, kFrame);
    EXPECT_EQ(Count(TakeSounds(), "throw"), 2);
    EXPECT_EQ(prefs->GetInt(Keys::OpponentAvatar), 4);
    // Five seconds, longer than a whole versus sequence.
    Step(300);
    EXPECT_EQ(engine.ActiveSceneName(), "MainGame");
}

}  // namespace
}  // namespace vel::test
