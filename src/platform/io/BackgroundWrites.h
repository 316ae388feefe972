#pragma once

#include <functional>

namespace vel {

// One worker thread that writes files (encoded screen captures) off the main thread. Jobs run in the
// order submitted; Wait() returns once every job submitted so far has finished.
class BackgroundWrites {
  public:
    static void Submit(std::function<void()> job);
    static void Wait();
    static bool Busy();
};

}  // namespace vel
