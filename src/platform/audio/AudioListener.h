#pragma once

namespace vel {

// The global pause: silences every source, the music included, and lets each carry on where it was
// when cleared. Sounds asked for while it holds: main clips start paused, one-shots are dropped.
class AudioListener {
  public:
    static void SetPause(bool paused);
    static bool IsPaused();
};

}  // namespace vel
