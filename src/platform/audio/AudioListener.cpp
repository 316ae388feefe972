/*
 * Passes the global pause to the current audio system; without one, setting it does nothing and it
 * reads as not paused.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace vel {

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerPause(paused);
}

bool AudioListener::IsPaused() {
    AudioSystem* audio = AudioSystem::Current();
    return audio && audio->ListenerPaused();
}

}  // namespace vel
