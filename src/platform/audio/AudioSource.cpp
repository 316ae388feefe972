/*
 * Gives a scene object its sounds by asking the current audio system for voices. The source keeps
 * only the id of its main clip's voice; one-shots are found through their owner, so pausing or
 * stopping the source reaches them as well. Pause, UnPause and Stop are noted only when they
 * changed some voice. Without an audio system, requests do nothing and queries give false or zero.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace vel {

VEL_REGISTER(AudioSource);

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnStart", &AudioSource::playOnStart)
        .Field("mute", &AudioSource::mute)
        .Op("Play", &AudioSource::Play)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause)
        .Op("Stop", &AudioSource::Stop);
}

// One flag serves all reasons: after the first warning, a different problem on the same source is
// not logged either.
void AudioSource::WarnSilent(const char* what) {
    if (warned_) return;
    warned_ = true;
    Log::Error("audio: " + object()->Path() + " " + what + "; it stays silent");
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    // Stopping comes before the checks, so a Play that is then refused still ends the old main
    // clip. Only that voice ends; one-shots carry on.
    audio->StopVoice(voice_);
    voice_ = 0;
    if (!IsActiveAndEnabled()) {
        WarnSilent("was asked to play while inactive");
        return;
    }
    if (!clip) {
        WarnSilent("has no sound clip to play");
        return;
    }
    audio->Note(AudioAction::Play, clip->name, object()->Path(), Audible());
    voice_ = audio->Start(*this, clip, loop, false, 1);
}

void AudioSource::Pause() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio && audio->Pause(*this))
        audio->Note(AudioAction::Pause, clip ? clip->name : "", object()->Path(), true);
}

void AudioSource::UnPause() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio && audio->Resume(*this))
        audio->Note(AudioAction::Resume, clip ? clip->name : "", object()->Path(), Audible());
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio && audio->Stop(*this))
        audio->Note(AudioAction::Stop, clip ? clip->name : "", object()->Path(), true);
    // A voice that ran out by itself leaves its id here; ids are not reused, so it simply finds
    // nothing.
    voice_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    if (!IsActiveAndEnabled()) {
        WarnSilent("was asked to play while inactive");
        return;
    }
    if (!oneShot) {
        WarnSilent("was asked for a one-shot without a clip");
        return;
    }
    audio->Note(AudioAction::OneShot, oneShot->name, object()->Path(), Audible() && volumeScale > 0);
    // The id is dropped: a one-shot never affects isPlaying or time.
    audio->Start(*this, oneShot, false, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->IsPlaying(voice_);
}

double AudioSource::time() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->Position(voice_) : 0;
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // After OnDisable has stopped everything, this finds no voices and notes no second stop.
    Stop();
}

void AudioSource::Inspect(StateReport& out) const {
    AudioSystem* audio = AudioSystem::Current();
    out.Set("clip", clip ? clip->name : std::string());
    out.Set("playing", isPlaying());
    out.Set("paused", audio && audio->IsPaused(voice_));
    out.Set("loop", loop);
    out.Set("volume", static_cast<double>(volume));
    out.Set("mute", mute);
    out.Set("time", time());
}

}  // namespace vel
