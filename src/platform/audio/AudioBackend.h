#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioEvent.h"

namespace vel {

class AudioClip;

// Where the audio system's requests end up: SDL_mixer channels in a window, a list of events in tests
// and headless runs. The audio system keeps all timing itself; a backend only makes (or notes) sound.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool HasDevice() const = 0;
    // Attaches decoded samples to a clip whose headers have been checked; false with the reason.
    virtual bool Decode(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) = 0;
    // Starts a clip and returns its channel, or -1 when it cannot sound (no samples, no free channel).
    // A dedicated channel is kept for the source's main clip; one-shots share the others.
    virtual int Start(const AudioClip& clip, bool loop, float volume, bool dedicated) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Silences the channel if it still plays this clip, and frees it.
    virtual void Halt(int channel, const AudioClip& clip) = 0;
    // The clip's time is up: a dedicated channel becomes free again.
    virtual void Release(int channel) = 0;
    // Every request, in order.
    virtual void Note(const AudioEvent& event) = 0;
};

}  // namespace vel
