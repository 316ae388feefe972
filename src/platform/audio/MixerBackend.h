#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace vel {

// Plays through the sound device with SDL_mixer: the first channels are kept for sources' main clips
// (a looping or music source holds one while it plays), the rest are shared by one-shots.
class MixerBackend : public AudioBackend {
  public:
    // Opens the device; nullptr with the reason when there is none, or when another game of this
    // process plays through it (its output and channels are the process's).
    // The library's own messages on standard error while it tries the system's audio drivers are
    // dropped unless `libraryMessages`.
    static std::unique_ptr<MixerBackend> Open(std::string& error, bool libraryMessages = false);
    // The audio driver and the format it opened, for the log.
    std::string Describe() const;
    ~MixerBackend() override;

    bool HasDevice() const override { return true; }
    bool Decode(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) override;
    int Start(const AudioClip& clip, bool loop, float volume, bool dedicated) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    void Halt(int channel, const AudioClip& clip) override;
    void Release(int channel) override;
    void Note(const AudioEvent&) override {}

  private:
    MixerBackend() = default;
    static std::unique_ptr<MixerBackend> OpenDevice(std::string& error, bool libraryMessages);

    std::vector<bool> dedicatedBusy_;
};

}  // namespace vel
