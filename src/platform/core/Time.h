#pragma once

#include <cstdint>

#include "platform/core/World.h"

namespace vel {

// Frame time of the running engine. Scaled time follows the time scale; real time does not.
class Time {
  public:
    static double Delta() { return C().delta; }
    static double RealDelta() { return C().realDelta; }
    static double Now() { return C().now; }
    static double RealNow() { return C().realNow; }
    static double Scale() { return C().scale; }
    static void SetScale(double scale) { C().scale = scale < 0 ? 0 : scale; }
    static uint64_t Frame() { return C().frame; }

    // The engine advances its clock once at the start of every frame.
    static void Advance(FrameClock& clock, double realSeconds);

  private:
    static FrameClock& C() { return World::Current().clock; }
};

}  // namespace vel
