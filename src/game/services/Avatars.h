#pragma once

#include <cstddef>
#include <cstdint>

namespace vel::game {

// The picture that shows the opponent for a stored "OpponentAvatar" v among `count` avatars in avatar
// order: matchmaking stores one more than the avatar its highlight stopped on, so the opponent is
// avatar v - 1, and the last avatar for v = 0. Every screen that shows her uses this, so that she
// keeps one face from the matchmaking panel to the contest. -1 when v names none of the avatars.
inline int OpponentPictureIndex(int32_t opponentAvatar, size_t count) {
    if (count == 0 || opponentAvatar < 0 || static_cast<size_t>(opponentAvatar) >= count) return -1;
    return opponentAvatar == 0 ? static_cast<int>(count) - 1 : opponentAvatar - 1;
}

}  // namespace vel::game
