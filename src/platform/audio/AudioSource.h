#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace vel {

// A place sounds come from: its main clip (music, a loop, or a single sound) played, paused and stopped
// as one, and any number of overlapping one-shot effects beside it. A source with no clip, or whose
// clip could not be loaded, stays silent and says so once in the log.
class AudioSource : public Component {
  public:
    static void Describe(Schema<AudioSource>& s);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;  // 0..1
    bool playOnStart = false;
    bool mute = false;  // plays on, unheard

    // Starts the main clip from the beginning (again, if it was playing).
    void Play();
    void Pause();
    void UnPause();
    // Stops the main clip and this source's one-shots.
    void Stop();
    // Plays a clip once over whatever this source plays; the main clip is not touched.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // True while the main clip plays (a loop until stopped, a single sound for its length), also
    // during the global pause; false while this source is paused.
    bool isPlaying() const;
    // Seconds into the main clip (counting all loops).
    double time() const;

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(StateReport& out) const override;

  private:
    bool Audible() const { return !mute && volume > 0; }
    void WarnSilent(const char* what);

    uint64_t voice_ = 0;
    bool warned_ = false;
};

}  // namespace vel
