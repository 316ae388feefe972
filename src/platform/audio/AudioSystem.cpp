/*
 * Keeps a list of voices, one for each sound in progress, and passes what happens to them on to a
 * backend that plays or records it. Time is counted here: each PlatformEvents call ages the
 * voices, applies volume changes and drops those that have ended or lost their source. A voice is
 * silent when its own pause flag or the global one is set; the two are kept apart, so lifting one
 * leaves the other in force. Sources hold voice ids rather than pointers, and an id whose voice
 * has gone simply finds nothing.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel {
namespace {

AudioSystem::VoiceId gNextVoice = 1;  // never reused, so a stale id never finds another voice
// Frame steps of 1/60 add up a hair short of whole seconds.
constexpr double kTimeSlack = 1e-6;

// Rounds to microseconds, so that sums of frame steps print cleanly in the report:
// 0.30000000000000004 becomes 0.3.
double Rounded(double t) {
    return std::round(t * 1e6) / 1e6;
}

}  // namespace

const char* AudioActionName(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::OneShot:
            return "one-shot";
        case AudioAction::Pause:
            return "pause";
        case AudioAction::Resume:
            return "resume";
        case AudioAction::Stop:
            return "stop";
        case AudioAction::PauseAll:
            return "pause-all";
        case AudioAction::ResumeAll:
            return "resume-all";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new action lacks a name.
    return "?";
}

void AudioSystem::RegisterLoader() {
    AssetStore::RegisterLoader(AssetKind::Sound, &AudioClip::Load);
}

// Falls back to the recording backend both when no device is wanted and when opening one fails, so
// the system is never without a backend. A failure is logged and does not stop the start-up.
std::unique_ptr<AudioSystem> AudioSystem::Install(Engine& engine, bool realDevice, bool libraryMessages) {
    RegisterLoader();
    std::unique_ptr<AudioBackend> backend;
    if (realDevice) {
        std::string error;
        auto mixer = MixerBackend::Open(error, libraryMessages);
        if (mixer)
            Log::Info("audio: playing through " + mixer->Describe());
        else
            Log::Info("audio: no sound device (" + error + "); sounds are recorded, not played");
        backend = std::move(mixer);
    }
    if (!backend) backend = std::make_unique<RecordingBackend>();
    return std::unique_ptr<AudioSystem>(new AudioSystem(engine, std::move(backend)));
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(&engine), backend_(std::move(backend)) {
    engine.AddService(this);
}

AudioSystem::~AudioSystem() {
    // Channels are halted while the backend still exists and the voices still hold their clips,
    // which Halt needs.
    for (const Voice& v : voices_) backend_->Halt(v.channel, *v.clip);
    voices_.clear();
    // Only a live engine can be told; a destroyed one no longer calls its services.
    if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemoveService(this);
}

AudioSystem* AudioSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<AudioSystem>() : nullptr;
}

bool AudioSystem::HasDevice() const {
    return backend_->HasDevice();
}

const RecentLog<AudioEvent>& AudioSystem::Recording() {
    // Returned when there is no system or its backend does not record. Being static, it lets the
    // function hand out a reference in every case.
    static const RecentLog<AudioEvent> none{1};
    AudioSystem* current = Current();
    auto* recorder = current ? dynamic_cast<RecordingBackend*>(current->backend_.get()) : nullptr;
    return recorder ? recorder->Events() : none;
}

void AudioSystem::ClearRecording() {
    if (auto* recorder = dynamic_cast<RecordingBackend*>(backend_.get())) recorder->Clear();
}

std::string AudioSystem::RecordingJson() const {
    nlohmann::ordered_json out;
    out["device"] = HasDevice();
    out["paused"] = listenerPaused_;
    out["playing"] = nlohmann::ordered_json::array();
    for (const Voice& v : voices_) {
        AudioSource* owner = v.owner.get();
        // One-shots are left out of "playing", as are voices whose source has gone, since there is
        // no path to name.
        if (v.oneShot || !owner) continue;
        out["playing"].push_back({{"source", owner->object()->Path()},
                                  {"clip", v.clip->name},
                                  {"loop", v.loop},
                                  {"paused", v.paused},
                                  {"time", Rounded(v.elapsed)}});
    }
    out["eventsDropped"] = Recording().Dropped();
    out["events"] = nlohmann::ordered_json::array();
    for (const AudioEvent& e : Recording()) {
        out["events"].push_back({{"time", Rounded(e.time)},
                                 {"action", AudioActionName(e.action)},
                                 {"clip", e.clip},
                                 {"source", e.source},
                                 {"audible", e.audible}});
    }
    return out.dump();
}

// Both factors are clamped to 0..1 before multiplying, so a scale of 1.5 on a source at 0.8 still
// gives 0.8. Mute gives 0 but leaves the voice running.
float AudioSystem::VolumeOf(const Voice& v) const {
    AudioSource* owner = v.owner.get();
    if (!owner || owner->mute) return 0;
    return std::clamp(owner->volume, 0.0f, 1.0f) * std::clamp(v.volumeScale, 0.0f, 1.0f);
}

void AudioSystem::PlatformEvents() {
    // The mixer plays on the device's time, also while the game is held under a full-screen ad.
    const double dt = Time::DeviceDelta();
    std::erase_if(voices_, [&](Voice& v) {
        if (!v.owner) {  // its source went away without stopping it
            backend_->Halt(v.channel, *v.clip);
            return true;
        }
        // Sources change volume and mute as plain fields, so they are compared here on each call
        // and the backend is told only of a difference. This comes before the pause check, so a
        // paused voice resumes at its current volume.
        if (float volume = VolumeOf(v); volume != v.volume) {
            backend_->SetVolume(v.channel, volume);
            v.volume = volume;
        }
        if (v.paused || listenerPaused_) return false;
        v.elapsed += dt;
        // Loops do not end by time. For a 1 s clip at 60 frames per second the slack lets the 60th
        // step end it, even if the sum is slightly below 1.
        if (v.loop || v.elapsed < v.clip->duration - kTimeSlack) return false;
        backend_->Release(v.channel);
        return true;
    });
}

// The clip must not be null. Returns 0 when nothing was started. A voice is kept even if the
// backend gives it channel -1, so its timing is the same with or without sound.
AudioSystem::VoiceId AudioSystem::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop,
                                        bool oneShot, float volumeScale) {
    Voice v;
    v.id = gNextVoice++;
    v.owner = &source;
    v.clip = std::move(clip);
    v.loop = loop;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    // VolumeOf reads the owner and the scale, so both must be set before this.
    v.volume = VolumeOf(v);
    // A one-shot asked for during the global pause is dropped rather than held back: effects belong to
    // the moment, and a burst of stale clicks on resume would be worse than silence.
    if (oneShot && listenerPaused_) return 0;
    v.channel = backend_->Start(*v.clip, loop, v.volume, !oneShot);
    // During the global pause a main clip gets its channel at once but is silenced;
    // SetListenerPause resumes it later.
    if (listenerPaused_) backend_->Pause(v.channel);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// Ids start at 1, so 0 can mean no voice. The pointer is good only until voices_ next changes.
const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    // Looks only at the voice's own flag, so the answer stays true during the global pause.
    return v && !v->paused;
}

bool AudioSystem::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

double AudioSystem::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->elapsed : 0;
}

void AudioSystem::StopVoice(VoiceId id) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.id != id) return false;
        backend_->Halt(v.channel, *v.clip);
        return true;
    });
}

bool AudioSystem::Pause(const AudioSource& source) {
    bool any = false;
    for (Voice& v : voices_) {
        if (v.owner.get() != &source || v.paused) continue;
        v.paused = any = true;
        // Under the global pause the channel is already silent, so only the flag changes.
        if (!listenerPaused_) backend_->Pause(v.channel);
    }
    return any;
}

bool AudioSystem::Resume(const AudioSource& source) {
    bool any = false;
    for (Voice& v : voices_) {
        if (v.owner.get() != &source || !v.paused) continue;
        v.paused = false;
        any = true;
        // While the global pause holds, clearing the flag is enough: SetListenerPause(false)
        // resumes each voice that is not paused itself.
        if (!listenerPaused_) backend_->Resume(v.channel);
    }
    return any;
}

bool AudioSystem::Stop(const AudioSource& source) {
    return std::erase_if(voices_, [&](const Voice& v) {
               if (v.owner.get() != &source) return false;
               backend_->Halt(v.channel, *v.clip);
               return true;
           }) > 0;
}

void AudioSystem::SetListenerPause(bool paused) {
    // Repeating the current state does nothing, so the log gets no duplicate pause events.
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    for (const Voice& v : voices_) {
        if (v.paused) continue;  // paused by its source: stays so until UnPause
        if (paused)
            backend_->Pause(v.channel);
        else
            backend_->Resume(v.channel);
    }
    // Goes straight to the backend because Note below would mark the pause itself as inaudible,
    // listenerPaused_ being already set.
    backend_->Note({Time::Now(), paused ? AudioAction::PauseAll : AudioAction::ResumeAll, "", "", true});
}

void AudioSystem::Note(AudioAction action, const std::string& clip, const std::string& source, bool audible) {
    backend_->Note({Time::Now(), action, clip, source, audible && !listenerPaused_});
}

bool AudioSystem::Decode(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) {
    return backend_->Decode(bytes, clip, error);
}

}  // namespace vel
