// The scene chain's own screens and the audio service's music start.

#include <gtest/gtest.h>

#include "../support/GameTestBed.h"
#include "game/services/AudioMangr.h"
#include "game/services/PrefKeys.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/SplashScreen.h"
#include "platform/audio/AudioSource.h"

namespace vel::test {
namespace {

using game::AudioMangr;
namespace Keys = game::PrefKeys;

// Fixture whose scenes are built in code. The tests step frames at 60 a second and read which
// scene is active, so every wait is checked as a frame count.
class Shell : public GameTest {
  protected:
    Shell() {
        // These scenes stay empty because the tests only read their names once they become active.
        for (const char* name : {"MenuLoading", "MainMenu", "MenuTutorial", "GameTutorial", "MainGame"})
            AddScene(name, [] {});
        // The builder runs at each load and points splash at the new component.
        AddScene("Splash", [this] {
            SceneObject* o = engine.CreateRoot("Splash");
            auto* s = o->AddComponent<game::SplashScreen>();
            s->tapToContinue = engine.CreateRoot("Tap");
            s->startButton = engine.CreateRoot("Start");
            splash = s;
        });
        // AddScene also appends each name to the build list in call order, so SetBuild has to come
        // last to fix the order.
        AddScene("Loading", [this] { engine.CreateRoot("Loading")->AddComponent<game::LoadingScript>(); });
        // "MainMenu" right after the loading scene, as the build has it.
        engine.SetBuild(
            {"Splash", "Loading", "MainMenu", "MenuTutorial", "GameTutorial", "MainGame", "MenuLoading"});
    }
    // Null until the "Splash" scene has been loaded.
    Ref<game::SplashScreen> splash;
};

TEST_F(Shell, SplashOffersTheStartButtonAfterThreeSeconds) {
    LoadScene("Splash");  // the frame of the load
    Step();               // the first frame: the start hides both
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->startButton->activeSelf());
    EXPECT_FALSE(splash->tapToContinue->activeSelf());
    // 180 steps after the first frame make 3 s at 60 frames a second: after 179 both are still
    // hidden, and the next one shows them.
    Step(179);
    EXPECT_FALSE(splash->startButton->activeSelf());
    Step();
    EXPECT_TRUE(splash->startButton->activeSelf());
    EXPECT_TRUE(splash->tapToContinue->activeSelf());
    // The load is only asked for here and takes effect at the end of the next frame, hence the
    // Step before the name is read.
    splash->LoadNextScene();
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), "MenuLoading");
}

TEST_F(Shell, LoadingRoutesByTheFirstRunFlagAfterTwoSeconds) {
    struct Case {
        int firstTime;
        const char* scene;
    };
    // Only 0 leads to the tutorial; 7 shows that a value other than 1 also goes to the main menu.
    for (Case c : {Case{0, "MenuTutorial"}, Case{1, "MainMenu"}, Case{7, "MainMenu"}}) {
        prefs->SetInt(Keys::FirstTime, c.firstTime);
        LoadScene("Loading");
        // 2 s are 120 frames: after 119 the loading scene is still active, and after 121 the
        // routed scene has replaced it.
        Step(119);
        EXPECT_EQ(engine.ActiveSceneName(), "Loading") << c.firstTime;
        Step(2);
        EXPECT_EQ(engine.ActiveSceneName(), c.scene) << c.firstTime;
    }
}

// The stored number moves on with each start: 0 to 1, 1 to 2, 2 to 3, and 3 wraps to 1. Values
// outside that range, 7 and -1 here, stay as they are and start nothing.
TEST_F(Shell, MusicRotationFromEveryStoredValue) {
    Step();  // the service's first frame: a fresh store's first start
    EXPECT_EQ(prefs->GetInt(Keys::PlayMusic), 1);
    AudioMangr* a = AudioMangr::Instance();
    ASSERT_NE(a, nullptr);
    AudioSource* music = AudioMangr::GetMusicSource();
    struct Case {
        int stored, after;
        bool plays;
    };
    for (Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{2, 3, true}, Case{3, 1, true}, Case{7, 7, false},
                   Case{-1, -1, false}}) {
        // Without this stop, music left from the case before would make the 7 and -1 cases look as
        // if they played.
        music->Stop();
        prefs->SetInt(Keys::PlayMusic, c.stored);
        a->PlayClip();
        EXPECT_EQ(prefs->GetInt(Keys::PlayMusic), c.after) << c.stored;
        EXPECT_EQ(music->isPlaying(), c.plays) << c.stored;
    }
}

TEST_F(Shell, TheFirstAudioServiceSurvivesAndALaterCopyGoes) {
    Step();
    Ref<AudioMangr> first(AudioMangr::Instance());
    AddScene("WithCopy", [this] {
        SceneObject* o = engine.CreateRoot("AudioCopy");
        o->AddComponent<AudioSource>();
        o->AddComponent<AudioMangr>();
    });
    LoadScene("WithCopy");
    // LoadScene ends with the frame of the load, so the copy needs one more frame to run and
    // remove itself.
    Step();
    EXPECT_EQ(AudioMangr::Instance(), first.get());
    // Guards the comparison above, which would also hold if both pointers were null.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(engine.Find("AudioCopy"), nullptr);
    EXPECT_EQ(prefs->GetInt(Keys::PlayMusic), 1);  // the copy started no music of its own
}

// A delay of 0.5 s is 30 frames. The stop after 10 does not cancel the pending start: at 10 + 19 =
// 29 frames the source is silent, at 30 it plays. Only a stop after the start ends the loop and
// clears its clip.
TEST_F(Shell, MatchmakingLoopStartsAfterItsDelayEvenWhenStoppedEarly) {
    Step();
    // The test bed sets no matchmaking clip, so the music clip stands in for it.
    AudioMangr::Instance()->matchMaking = AudioMangr::GetMusicSource()->clip;
    AudioSource* loop = AudioMangr::Instance()->loopAudioSource.get();
    // The test bed uses one source for both music and loop, so the music started in the first
    // frame has to be stopped first.
    loop->Stop();
    AudioMangr::PlayMatchMakingSoundLoop(true, 0.5f);
    Step(10);
    AudioMangr::PlayMatchMakingSoundLoop(false, 0);
    EXPECT_FALSE(loop->isPlaying());
    Step(19);
    EXPECT_FALSE(loop->isPlaying());
    Step(1);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop);
    AudioMangr::PlayMatchMakingSoundLoop(false, 0);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(loop->clip, nullptr);
}

// The scene name is part of the key, so buttons with the same name in two scenes are unlocked
// separately.
TEST(PrefKeys, ItemUnlockKeyJoinsSceneNameAndButtonName) {
    EXPECT_EQ(game::PrefKeys::ItemUnlock("MainGame", "DressesButtons10"), "MainGameDressesButtons10Locked");
    EXPECT_NE(game::PrefKeys::ItemUnlock("GameTutorial", "DressesButtons1"),
              game::PrefKeys::ItemUnlock("MainGame", "DressesButtons1"));
}

}  // namespace
}  // namespace vel::test
