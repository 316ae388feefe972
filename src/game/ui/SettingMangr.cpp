/*
 * Keeps three things in step for each switch: the stored value, the button shown and the audio
 * itself. OnStart reads the stored values and applies them without writing. The two press handlers
 * read the stored value again, apply its opposite and store that. Stored values are 0 for on and 1
 * for off, so a bool named `on` is the reverse of the number.
 */
#include "game/ui/SettingMangr.h"

#include "game/services/AudioMangr.h"
#include "game/services/PrefKeys.h"
#include "game/ui/SoundSwitches.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shown.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

void SettingMangr::Describe(Schema<SettingMangr>& s) {
    s.Field("onSoundButton", &SettingMangr::onSoundButton)
        .Required()
        .Field("offSoundButton", &SettingMangr::offSoundButton)
        .Required()
        .Field("onMusicButton", &SettingMangr::onMusicButton)
        .Required()
        .Field("offMusicButton", &SettingMangr::offMusicButton)
        .Required()
        .Op("SoundButtonPressed", &SettingMangr::SoundButtonPressed)
        .Op("MusicButtonPressed", &SettingMangr::MusicButtonPressed);
}
VEL_REGISTER(SettingMangr);

void SettingMangr::ShowSound(bool on) {
    SetShown(onSoundButton, !on);
    SetShown(offSoundButton, on);
}

void SettingMangr::ShowMusic(bool on) {
    SetShown(onMusicButton, !on);
    SetShown(offMusicButton, on);
}

void SettingMangr::OnStart() {
    // An invalid stored value reads as 0, so the switch then starts as on.
    const bool soundOn = ReadSoundSwitch(PrefKeys::Sound, "SettingMangr") == 0;
    ShowSound(soundOn);
    if (soundOn)
        AudioMangr::PlayMasterSound();
    else
        AudioMangr::MuteMasterSound();

    const bool musicOn = ReadSoundSwitch(PrefKeys::Music, "SettingMangr") == 0;
    ShowMusic(musicOn);
    // There may be no music source, in which case only the buttons change. Music that is already
    // playing is left alone instead of being started again.
    if (AudioSource* music = AudioMangr::GetMusicSource()) {
        if (!musicOn)
            music->Stop();
        else if (!music->isPlaying())
            music->Play();
    }
}

// The direction comes from the stored value, not from which button was pressed. With 1 stored,
// sound comes back and 0 is written; any other value counts as on, so the press mutes and writes
// 1, which also replaces an invalid value.
void SettingMangr::SoundButtonPressed() {
    if (ReadSoundSwitch(PrefKeys::Sound, "SettingMangr") == 1) {
        ShowSound(true);
        AudioMangr::PlayMasterSound();
        PlayerPrefs::SetInt(PrefKeys::Sound, 0);
    } else {
        ShowSound(false);
        AudioMangr::MuteMasterSound();
        PlayerPrefs::SetInt(PrefKeys::Sound, 1);
    }
}

void SettingMangr::MusicButtonPressed() {
    if (ReadSoundSwitch(PrefKeys::Music, "SettingMangr") == 1) {
        ShowMusic(true);
        PlayMusic();
        PlayerPrefs::SetInt(PrefKeys::Music, 0);
    } else {
        ShowMusic(false);
        // Pauses where OnStart stops, so switching back on within the scene can resume the track.
        PauseMusic();
        PlayerPrefs::SetInt(PrefKeys::Music, 1);
    }
}

}  // namespace vel::game
