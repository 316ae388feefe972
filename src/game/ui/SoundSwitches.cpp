/*
 * Reads the stored audio switches with a guard against bad values, and pauses or plays the music
 * source if one exists.
 */
#include "game/ui/SoundSwitches.h"

#include <string>

#include "game/services/AudioMangr.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

// A stored 2 is logged and returned as 0, but not rewritten, so later reads log it again until a
// valid value is stored.
int32_t ReadSoundSwitch(std::string_view key, std::string_view who) {
    const int32_t v = PlayerPrefs::GetInt(key);
    if (v == 0 || v == 1) return v;
    Log::Error(std::string(who) + ": stored \"" + std::string(key) + "\" is " + std::to_string(v) +
               ", neither 0 nor 1; taken as 0 (on)");
    return 0;
}

void PauseMusic() {
    if (AudioSource* music = AudioMangr::GetMusicSource()) music->Pause();
}

void PlayMusic() {
    if (AudioSource* music = AudioMangr::GetMusicSource()) music->Play();
}

}  // namespace vel::game
