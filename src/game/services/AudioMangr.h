#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel::game {

// The game's one sound service: background music, the matchmaking loop and the effect sounds, played
// through static operations from anywhere. The first instance survives scene changes; later copies
// remove themselves.
class AudioMangr : public Component {
  public:
    static void Describe(Schema<AudioMangr>& s);

    Ref<AudioSource> audioSource;      // one-shot effects
    Ref<AudioSource> loopAudioSource;  // the matchmaking loop
    Ref<AudioSource> musicSource;      // background music, its clip set in the scene
    std::shared_ptr<AudioClip> buttonClick, victory, matchMaking, ding, timeCounter, throwClip, popUp,
        positiveSound, fail, glitterSound, modeSelection;
    std::vector<std::shared_ptr<AudioClip>> BGMusic;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The music start: advances the "PlayMusic" rotation and starts the music when it allows.
    void PlayClip();

    static void PlayButtonSound();
    static void PlayGlitterSound();
    static void PlayPopupSound();
    static void PlayFailSound();
    static void PlayPositiveSound();
    static void PlayVictorSound();
    static void PlayDingSound();
    static void PlayTimeCounterSound();
    static void PlayThrowSound();
    // true: the matchmaking loop starts after `delay` seconds; false: it stops at once. A stop while
    // the start is still waiting does not cancel the start.
    static void PlayMatchMakingSoundLoop(bool stat, float delay);
    static void MuteMasterSound();
    static void PlayMasterSound();
    static AudioSource* GetMusicSource();

    // The live service, or nullptr (then every static operation does nothing).
    static AudioMangr* Instance() { return instance.get(); }

  private:
    static void OneShot(std::shared_ptr<AudioClip> AudioMangr::*clip);
    Routine StartLoop(float delay);

    static inline EngineRef<AudioMangr> instance;
    bool registered_ = false;
};

}  // namespace vel::game
