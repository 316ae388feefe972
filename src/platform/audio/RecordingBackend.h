#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/RecentLog.h"

namespace vel {

// Makes no sound and keeps the recent requests (the last kKept, and a count of older ones), for tests
// and headless runs.
class RecordingBackend : public AudioBackend {
  public:
    bool HasDevice() const override { return false; }
    bool Decode(std::span<const uint8_t>, AudioClip&, std::string&) override { return true; }
    int Start(const AudioClip&, bool, float, bool) override { return -1; }
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    void Halt(int, const AudioClip&) override {}
    void Release(int) override {}
    static constexpr std::size_t kKept = 4096;

    void Note(const AudioEvent& event) override { events_.Push(event); }
    const RecentLog<AudioEvent>& Events() const { return events_; }
    void Clear() { events_.Clear(); }

  private:
    RecentLog<AudioEvent> events_{kKept};
};

}  // namespace vel
