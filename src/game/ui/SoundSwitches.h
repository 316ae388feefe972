#pragma once

#include <cstdint>
#include <string_view>

namespace vel::game {

// The stored sound and music switches: 0 on, 1 off. A stored value the game never writes reads as 0
// (the fresh-install state) and is logged, naming `who`.
int32_t ReadSoundSwitch(std::string_view key, std::string_view who);

// Music off and on: pauses, or plays the audio service's music source (when there is one).
void PauseMusic();
void PlayMusic();

}  // namespace vel::game
