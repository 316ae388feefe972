/*
 * Tests the two interfaces for sound and music, the button pairs of SettingMangr and the drawer of
 * HandleAnimation, against the stored switches and the real audio state. Load builds a menu with
 * either or both, runs one frame so they show what is stored, and then discards the sounds of
 * starting up. After that a test presses buttons and compares visibility, the stored number and
 * the ordered audio events. In both stored switches 0 means on and 1 means off, the reverse of
 * what one might expect.
 */
#include <gtest/gtest.h>

#include "game/dressup/HandleAnimation.h"
#include "game/services/AudioMangr.h"
#include "game/services/PrefKeys.h"
#include "game/support/GameTestBed.h"
#include "game/ui/SettingMangr.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"

namespace vel::test {
namespace {

using game::AudioMangr;
using game::HandleAnimation;
using game::SettingMangr;
namespace Keys = game::PrefKeys;

class SoundSettingsTest : public GameTest {
  protected:
    // A menu with the button pairs and/or the sound drawer.
    void Load(bool buttons, bool withDrawer) {
        // The two flags are captured by copy, so the scene builder does not depend on Load's
        // parameters still being alive when it runs. The fixture's pointers are reached through
        // this.
        AddScene("MainMenu", [=, this] {
            SceneObject* root = engine.CreateRoot("Canvas");
            if (buttons) {
                settings = Add<SettingMangr>(engine, "Settings", root);
                settings->onSoundButton = Make(engine, "OnSound", root);
                settings->offSoundButton = Make(engine, "OffSound", root);
                settings->onMusicButton = Make(engine, "OnMusic", root);
                settings->offMusicButton = Make(engine, "OffMusic", root);
            }
            if (withDrawer) {
                drawer = Add<HandleAnimation>(engine, "Drawer", root);
                drawer->animator = drawer->object()->AddComponent<Animator>();
                // The tests read this parameter back with GetBool to see whether the drawer is
                // open.
                drawer->animator->parameters = {"Open"};
                drawer->openDrawer = Make(engine, "Open", root);
                drawer->closeDrawer = Make(engine, "Close", root, false);
                SceneObject* sound = Add<Button>(engine, "SoundButton", root)->object();
                musicButton = Add<Button>(engine, "MusicButton", root);
                drawer->soundBan = Make(engine, "Ban", sound);
                drawer->musicBan = Make(engine, "Ban", musicButton->object());
            }
        });
        LoadScene("MainMenu");
        // The stored state is shown in the first frame, so checks made before this step would see
        // the objects as they were built. The two calls after it discard the audio of loading;
        // Audio is called for its side effect of moving seen_ to the end.
        Step();  // their first frame: the stored state shown
        TakeSounds();
        Audio();
    }
    static AudioSource* Music() { return AudioMangr::GetMusicSource(); }
    bool Shown(const Ref<SceneObject>& o) const { return o->activeSelf(); }
    // The global pause's changes and the button clicks since the last call, in order.
    std::vector<std::string> Audio() {
        std::vector<std::string> out;
        // The recording keeps growing, and this function does not clear it. It starts at seen_ and
        // moves it to the end: with 5 events recorded and seen_ at 3, it looks at events 3 and 4
        // and the next call starts at 5. Actions other than these three are skipped but still
        // count as seen.
        const auto& events = AudioSystem::Recording();
        for (size_t i = seen_; i < events.size(); ++i) {
            const AudioEvent& e = events[i];
            if (e.action == AudioAction::PauseAll) out.push_back("pause-all");
            if (e.action == AudioAction::ResumeAll) out.push_back("resume-all");
            // A one-shot of whatever clip is reported as "click"; the clip's name is not looked
            // at.
            if (e.action == AudioAction::OneShot) out.push_back("click");
        }
        seen_ = events.size();
        return out;
    }

    SettingMangr* settings = nullptr;
    HandleAnimation* drawer = nullptr;
    Button* musicButton = nullptr;

  private:
    size_t seen_ = 0;
};

TEST_F(SoundSettingsTest, AFreshInstallShowsTheSwitchOffButtonsAndNoOverlays) {
    Load(true, true);
    // Each pair shows the button for the change that can be made: with sound on, the "off" button
    // is visible and the "on" button hidden.
    EXPECT_TRUE(Shown(settings->offSoundButton) && Shown(settings->offMusicButton));
    EXPECT_FALSE(Shown(settings->onSoundButton) || Shown(settings->onMusicButton));
    EXPECT_FALSE(Shown(drawer->soundBan) || Shown(drawer->musicBan));
    EXPECT_TRUE(musicButton->interactable);
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FALSE(prefs->HasKey(std::string(Keys::Sound)));  // showing writes nothing
}

TEST_F(SoundSettingsTest, MusicStoredOffStopsWhenTheButtonPairsShowButNotForTheDrawerAlone) {
    // The order matters. The drawer alone goes first and must leave the music playing; the second
    // round restarts it and expects the button pairs to stop it.
    for (bool buttons : {false, true}) {
        SCOPED_TRACE(buttons ? "button pairs" : "drawer alone");
        prefs->SetInt(std::string(Keys::Music), 1);
        Music()->Play();  // as the audio service starts it, whatever the switch
        Load(buttons, true);
        // With buttons true the music must have stopped, with buttons false it must still play,
        // hence the negation.
        EXPECT_EQ(Music()->isPlaying(), !buttons);
        EXPECT_TRUE(Shown(drawer->musicBan));
        if (buttons) {
            EXPECT_TRUE(Shown(settings->onMusicButton));
            EXPECT_FALSE(Shown(settings->offMusicButton));
        }
    }
}

TEST_F(SoundSettingsTest, TheDrawerClicksBeforeSilencingAndLocksTheMusicSwitchUntilSoundIsBack) {
    Load(false, true);
    drawer->OpenDrawer();
    EXPECT_EQ(Audio(), (std::vector<std::string>{"click"}));
    EXPECT_TRUE(drawer->animator->GetBool("Open"));
    EXPECT_TRUE(Shown(drawer->closeDrawer) && !Shown(drawer->openDrawer));

    drawer->SoundButtonPressed();
    // The click has to come before the pause. In the other order the global pause would already
    // hold when the click is asked for, and the player would not hear it.
    EXPECT_EQ(Audio(), (std::vector<std::string>{"click", "pause-all"}));
    EXPECT_TRUE(Shown(drawer->soundBan));
    // With all sound off, a music switch would change nothing audible, so it is locked until the
    // second press brings sound back.
    EXPECT_FALSE(musicButton->interactable);
    EXPECT_EQ(prefs->GetInt(std::string(Keys::Sound)), 1);

    drawer->SoundButtonPressed();
    EXPECT_EQ(Audio(), (std::vector<std::string>{"click", "resume-all"}));
    EXPECT_TRUE(musicButton->interactable);
    EXPECT_EQ(prefs->GetInt(std::string(Keys::Sound)), 0);

    drawer->MusicButtonPressed();
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_TRUE(Shown(drawer->musicBan));
    drawer->MusicButtonPressed();
    EXPECT_TRUE(Music()->isPlaying());
    // Two presses lead back to the start: 0 to 1 stops the music, 1 to 0 plays it again.
    EXPECT_EQ(prefs->GetInt(std::string(Keys::Music)), 0);

    drawer->CloseDrawer();
    EXPECT_FALSE(drawer->animator->GetBool("Open"));
    EXPECT_TRUE(Shown(drawer->openDrawer) && !Shown(drawer->closeDrawer));
}

TEST_F(SoundSettingsTest, TheButtonPairsSwitchSilentlyAndKeepTheSwitches) {
    Load(true, false);
    settings->SoundButtonPressed();
    EXPECT_EQ(Audio(), (std::vector<std::string>{"pause-all"}));  // no click
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_TRUE(Shown(settings->onSoundButton) && !Shown(settings->offSoundButton));
    settings->SoundButtonPressed();
    EXPECT_EQ(Audio(), (std::vector<std::string>{"resume-all"}));
    EXPECT_FALSE(AudioListener::IsPaused());
    // Read through ReopenPrefs rather than the prefs object used so far, so the check covers what
    // was kept and not just the value in memory.
    EXPECT_EQ(ReopenPrefs()->GetInt(std::string(Keys::Sound)), 0);

    settings->MusicButtonPressed();
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_TRUE(Shown(settings->onMusicButton) && !Shown(settings->offMusicButton));
    Step();
    EXPECT_EQ(ReopenPrefs()->GetInt(std::string(Keys::Music)), 1);  // kept for the next run
    settings->MusicButtonPressed();
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(SoundSettingsTest, AStoredValueOtherThanZeroOrOneReadsAsOnAndIsLogged) {
    // Neither 7 nor -3 is a value the switches use. Both must be treated as 0, so the screen shows
    // sound and music as on, and each must leave a log line naming the key and the number.
    prefs->SetInt(std::string(Keys::Sound), 7);
    prefs->SetInt(std::string(Keys::Music), -3);
    AudioMangr::MuteMasterSound();
    Load(true, true);
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_TRUE(Shown(settings->offSoundButton) && Shown(settings->offMusicButton));
    EXPECT_FALSE(Shown(drawer->soundBan) || Shown(drawer->musicBan));
    EXPECT_TRUE(Log::Contains("stored \"Sound\" is 7"));
    EXPECT_TRUE(Log::Contains("stored \"Music\" is -3"));
    settings->SoundButtonPressed();  // from on: off
    // The odd 7 counted as on, so one press stores 1. The press replaces the bad value with a
    // valid one.
    EXPECT_EQ(prefs->GetInt(std::string(Keys::Sound)), 1);
}

}  // namespace
}  // namespace vel::test
