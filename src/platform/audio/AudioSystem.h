#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/RecentLog.h"
#include "platform/core/Ref.h"

namespace vel {

class AudioBackend;
class AudioClip;
class AudioSource;

// The game's sound: every playing clip ("voice") with its own clock, the global pause, and the backend
// that makes the sound — SDL_mixer on a device, or a recorder in tests and headless runs. Voices keep
// time in the engine's real frame time, advanced at the start of each frame, so a clip's end falls on
// the same frame with or without a device.
class AudioSystem : public EngineService {
  public:
    using VoiceId = uint64_t;

    // Registers the sound loader, creates the audio system and adds it to the engine. With realDevice
    // it opens the sound device; if that fails it logs one line and records instead. Keep the returned
    // system alive while the engine runs, and destroy it before the engine.
    // With a real device the sound library's own messages while it looks for one are kept off the
    // terminal unless `libraryMessages`.
    static std::unique_ptr<AudioSystem> Install(Engine& engine, bool realDevice,
                                                bool libraryMessages = false);
    // The loader for AssetKind::Sound alone (the content check runs no services).
    static void RegisterLoader();
    // The current engine's audio system, or nullptr.
    static AudioSystem* Current();

    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool HasDevice() const;
    // The recent requests since the start (or the last ClearRecording), when recording; empty on a
    // device.
    static const RecentLog<AudioEvent>& Recording();
    void ClearRecording();
    // The global pause, what plays now and the recording, for the headless runner's `print audio`.
    std::string RecordingJson() const;

    void PlatformEvents() override;

    // Used by AudioSource and AudioListener.
    VoiceId Start(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, bool oneShot,
                  float volumeScale);
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    double Position(VoiceId id) const;
    void StopVoice(VoiceId id);
    // Act on the source's main voice and on its one-shots; false when there was nothing to act on.
    bool Pause(const AudioSource& source);
    bool Resume(const AudioSource& source);
    bool Stop(const AudioSource& source);
    void SetListenerPause(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }
    // Records a source's request; `audible` says whether the source itself can be heard.
    void Note(AudioAction action, const std::string& clip, const std::string& source, bool audible);
    bool Decode(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error);

  private:
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> owner;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        float volumeScale = 1;
        float volume = -1;  // last sent to the backend
        double elapsed = 0;
        int channel = -1;
    };

    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    float VolumeOf(const Voice& v) const;
    const Voice* Find(VoiceId id) const;

    Engine* engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    bool listenerPaused_ = false;
};

}  // namespace vel
