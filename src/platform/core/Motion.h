#pragma once

namespace vel {

class World;

// Whether the game moves calmly, for players who ask for less motion: glides land at once, and the
// looping and bursting decorations (pulses, sways, blinks, particle bursts) stay still. The game sets
// it from the player's setting; timings that are rules of play (countdowns) never read it.
class Motion {
  public:
    // The current engine's choice; false when no engine runs.
    static bool Calm();
    static void SetCalm(World& world, bool calm);
};

}  // namespace vel
