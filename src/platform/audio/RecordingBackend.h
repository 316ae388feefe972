/*
 * A backend with no device behind it: playback calls are accepted and ignored, while noted events
 * collect in arrival order until cleared.
 */
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace vel {

// Makes no sound and keeps every request, for tests and headless runs.
class RecordingBackend : public AudioBackend {
  public:
    bool HasDevice() const override { return false; }
    bool Decode(std::span<const uint8_t>, AudioClip&, std::string&) override { return true; }
    // The value MixerBackend also returns when it cannot play; there, too, a negative channel
    // makes later calls do nothing.
    int Start(const AudioClip&, bool, float, bool) override { return -1; }
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    void Halt(int, const AudioClip&) override {}
    void Release(int) override {}
    void Note(const AudioEvent& event) override { events_.push_back(event); }

    const std::vector<AudioEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

  private:
    std::vector<AudioEvent> events_;
};

}  // namespace vel
