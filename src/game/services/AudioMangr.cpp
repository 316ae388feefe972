/*
 * Plays the game's music, effects and matchmaking loop through one instance that the static
 * methods look up. OnCreate claims the instance slot, and only the claimant goes on to start the
 * music in OnStart and to free the slot in OnDestroy. The effect methods all go through OneShot,
 * which does nothing while no instance is live. The loop has a source of its own, started by a
 * delayed routine and stopped directly. Muting works on the listener instead and needs no
 * instance.
 */
#include "game/services/AudioMangr.h"

#include "game/services/CalmMotion.h"
#include "game/services/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

void AudioMangr::Describe(Schema<AudioMangr>& s) {
    s.Field("audioSource", &AudioMangr::audioSource)
        .Field("loopAudioSource", &AudioMangr::loopAudioSource)
        .Field("musicSource", &AudioMangr::musicSource)
        .Field("buttonClick", &AudioMangr::buttonClick)
        .Field("victory", &AudioMangr::victory)
        .Field("matchMaking", &AudioMangr::matchMaking)
        .Field("ding", &AudioMangr::ding)
        .Field("timeCounter", &AudioMangr::timeCounter)
        .Field("throwClip", &AudioMangr::throwClip)
        .Field("popUp", &AudioMangr::popUp)
        .Field("positiveSound", &AudioMangr::positiveSound)
        .Field("fail", &AudioMangr::fail)
        .Field("glitterSound", &AudioMangr::glitterSound)
        .Field("modeSelection", &AudioMangr::modeSelection)
        .Field("BGMusic", &AudioMangr::BGMusic)
        .Op("PlayClip", &AudioMangr::PlayClip)
        .Check([](const AudioMangr& a, ContentCheck& r) {
            if (a.audioSource == nullptr || a.loopAudioSource == nullptr || a.musicSource == nullptr)
                r.Fail("audioSource, loopAudioSource and musicSource must all be set");
            // Only effects and music are compared here; an unset source is left to the test above.
            if (a.audioSource != nullptr && a.audioSource == a.musicSource)
                r.Fail("effects and music need sources of their own");
        });
}
VEL_REGISTER(AudioMangr);

void AudioMangr::OnCreate() {
    // A copy that loses the claim returns with registered_ still false, which keeps its OnStart
    // from moving the music rotation on and its OnDestroy from releasing a slot it does not hold.
    if (!instance.Claim(this)) {
        Engine::Current().Destroy(object());
        return;
    }
    registered_ = true;
    Engine::Current().KeepAcrossScenes(object());
    // The first object of every run: the motion setting holds from the first frame on.
    ApplyCalmMotion();
}

void AudioMangr::OnStart() {
    if (registered_) PlayClip();
}

void AudioMangr::OnDestroy() {
    if (registered_) instance.Release(this);
}

// The stored value counts the starts: 0 becomes 1, 1 becomes 2, 2 becomes 3, and 3 goes through 0
// back to 1, so after the first start it cycles through 1, 2 and 3. The music plays for each of
// these values.
void AudioMangr::PlayClip() {
    int32_t value = PlayerPrefs::GetInt(PrefKeys::PlayMusic);
    if (value >= 0 && value <= 2) {
        PlayerPrefs::SetInt(PrefKeys::PlayMusic, value + 1);
    } else if (value == 3) {
        PlayerPrefs::SetInt(PrefKeys::PlayMusic, 0);
        PlayerPrefs::SetInt(PrefKeys::PlayMusic, PlayerPrefs::GetInt(PrefKeys::PlayMusic) + 1);
    } else {
        return;  // a value the game never writes: leave it, and the music, alone
    }
    if (musicSource != nullptr) musicSource->Play();
}

// Takes a pointer to a clip member, not a clip, so that the clip is read from the live instance
// only after the instance is known to exist.
void AudioMangr::OneShot(std::shared_ptr<AudioClip> AudioMangr::*clip) {
    AudioMangr* a = instance.get();
    if (!a || a->audioSource == nullptr) return;
    a->audioSource->PlayOneShot(a->*clip);
}

void AudioMangr::PlayButtonSound() {
    OneShot(&AudioMangr::buttonClick);
}
void AudioMangr::PlayGlitterSound() {
    OneShot(&AudioMangr::glitterSound);
}
void AudioMangr::PlayPopupSound() {
    OneShot(&AudioMangr::popUp);
}
void AudioMangr::PlayFailSound() {
    OneShot(&AudioMangr::fail);
}
void AudioMangr::PlayPositiveSound() {
    OneShot(&AudioMangr::positiveSound);
}
void AudioMangr::PlayVictorSound() {
    OneShot(&AudioMangr::victory);
}
void AudioMangr::PlayDingSound() {
    OneShot(&AudioMangr::ding);
}
void AudioMangr::PlayTimeCounterSound() {
    OneShot(&AudioMangr::timeCounter);
}
void AudioMangr::PlayThrowSound() {
    OneShot(&AudioMangr::throwClip);
}

void AudioMangr::PlayMatchMakingSoundLoop(bool stat, float delay) {
    AudioMangr* a = instance.get();
    if (!a) return;
    if (stat) {
        // The routine runs on the live instance, since this method is static and has no object of
        // its own.
        a->StartRoutine(a->StartLoop(delay));
    } else if (a->loopAudioSource != nullptr) {
        a->loopAudioSource->Stop();
        a->loopAudioSource->clip = nullptr;
    }
}

Routine AudioMangr::StartLoop(float delay) {
    co_await WaitSeconds(delay);
    // Tested after the wait, because the source is needed only now and may have changed in the
    // meantime.
    if (loopAudioSource == nullptr) co_return;
    // The clip is set anew at each start, since stopping the loop clears it.
    loopAudioSource->clip = matchMaking;
    loopAudioSource->loop = true;
    loopAudioSource->Play();
}

void AudioMangr::MuteMasterSound() {
    AudioListener::SetPause(true);
}
void AudioMangr::PlayMasterSound() {
    AudioListener::SetPause(false);
}

// Gives nullptr both without a live service and with an unset music source, so callers must test
// the result.
AudioSource* AudioMangr::GetMusicSource() {
    AudioMangr* a = instance.get();
    return a ? a->musicSource.get() : nullptr;
}

}  // namespace vel::game
