/*
 * Runs a handle drawer: a press slides it through the animator and swaps which of openDrawer and
 * closeDrawer is shown, whatever the drawer's kind. A sound drawer also works two stored switches,
 * where 0 means on and 1 means off. At start the ban marks are set from the stored values, and
 * each later press reads its value again, so storage and not a member holds the state. The exit
 * path hands over to the running dress-up scene.
 */
#include "game/dressup/HandleAnimation.h"

#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "game/services/PrefKeys.h"
#include "game/ui/SoundSwitches.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shown.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"

namespace vel::game {

void HandleAnimation::Describe(Schema<HandleAnimation>& s) {
    using H = HandleAnimation;
    s.Enum("selectType", &H::selectType,
           {{"SoundSytem", game::Type::SoundSytem}, {"ExitGameSystem", game::Type::ExitGameSystem}})
        .Field("animator", &H::animator)
        .Required()
        .Field("openDrawer", &H::openDrawer)
        .Required()
        .Field("closeDrawer", &H::closeDrawer)
        .Required()
        .Field("soundBan", &H::soundBan)
        .Field("musicBan", &H::musicBan)
        .Op("OpenDrawer", &H::OpenDrawer)
        .Op("CloseDrawer", &H::CloseDrawer)
        .Op("SoundButtonPressed", &H::SoundButtonPressed)
        .Op("MusicButtonPressed", &H::MusicButtonPressed)
        .Op("GotoMainMenu", &H::GotoMainMenu)
        .Check([](const H& h, ContentCheck& r) {
            // An exit drawer may leave both ban marks empty.
            if (h.selectType != game::Type::SoundSytem) return;
            if (!h.soundBan || !h.musicBan) r.Fail("a sound drawer needs soundBan and musicBan");
            if (h.musicBan && !h.MusicButton()) r.Fail("musicBan has no button on it or above it");
        });
}
VEL_REGISTER(HandleAnimation);

Button* HandleAnimation::MusicButton() const {
    // The walk starts at musicBan itself and goes up, so the nearest button wins; an empty
    // musicBan skips the loop and gives null.
    for (SceneObject* o = musicBan.get(); o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>()) return b;
    }
    return nullptr;
}

void HandleAnimation::SetMusicPressable(bool pressable) {
    if (Button* b = MusicButton()) b->interactable = pressable;
}

void HandleAnimation::OnStart() {
    if (selectType != game::Type::SoundSytem) return;
    const bool soundOn = ReadSoundSwitch(PrefKeys::Sound, "HandleAnimation") == 0;
    SetShown(soundBan, !soundOn);
    // The music switch keeps its own stored value: with sound off and music at 0, its button is
    // disabled but carries no ban mark.
    SetMusicPressable(soundOn);
    SetShown(musicBan, ReadSoundSwitch(PrefKeys::Music, "HandleAnimation") == 1);
}

void HandleAnimation::SlideDrawer(bool open) {
    AudioMangr::PlayButtonSound();
    if (animator) animator->SetBool("Open", open);
    // openDrawer shows while the drawer is closed and closeDrawer while it is open, so the visible
    // one offers the opposite move.
    SetShown(openDrawer, !open);
    SetShown(closeDrawer, open);
}

void HandleAnimation::OpenDrawer() {
    SlideDrawer(true);
}

void HandleAnimation::CloseDrawer() {
    SlideDrawer(false);
}

void HandleAnimation::SoundButtonPressed() {
    AudioMangr::PlayButtonSound();
    // The value read is the state before this press: 0 means sound was on, so the press mutes it,
    // stores 1 and disables the music button.
    if (ReadSoundSwitch(PrefKeys::Sound, "HandleAnimation") == 0) {
        SetShown(soundBan, true);
        AudioMangr::MuteMasterSound();
        PlayerPrefs::SetInt(PrefKeys::Sound, 1);
        SetMusicPressable(false);
    } else {
        SetShown(soundBan, false);
        AudioMangr::PlayMasterSound();
        PlayerPrefs::SetInt(PrefKeys::Sound, 0);
        SetMusicPressable(true);
    }
}

void HandleAnimation::MusicButtonPressed() {
    AudioMangr::PlayButtonSound();
    if (ReadSoundSwitch(PrefKeys::Music, "HandleAnimation") == 1) {
        SetShown(musicBan, false);
        PlayMusic();
        PlayerPrefs::SetInt(PrefKeys::Music, 0);
    } else {
        SetShown(musicBan, true);
        PauseMusic();
        PlayerPrefs::SetInt(PrefKeys::Music, 1);
    }
}

void HandleAnimation::GotoMainMenu() {
    if (MainGameScript* game = MainGameScript::instance.get())
        game->GotoMainMenu();
    else
        Log::Error("HandleAnimation: no dress-up scene to leave for the menu");
}

}  // namespace vel::game
