#pragma once

#include <cstdint>

#include "platform/core/World.h"

namespace vel {

// Frame time of the running engine. Scaled time follows the time scale; real time does not. Both are the
// game's time: they stand still while the game is held (a full-screen ad covering it, as a phone pauses
// the app under one). The device's time always runs: the platform's own services (the simulated ad
// networks' latencies and viewer) keep it.
class Time {
  public:
    static double Delta() { return C().delta; }
    static double RealDelta() { return C().realDelta; }
    static double Now() { return C().now; }
    static double RealNow() { return C().realNow; }
    static double Scale() { return C().scale; }
    static void SetScale(double scale) { C().scale = scale < 0 ? 0 : scale; }
    static double DeviceDelta() { return C().deviceDelta; }
    static double DeviceNow() { return C().deviceNow; }
    static uint64_t Frame() { return C().frame; }

    // The engine advances its clock once at the start of every frame; a held game's time stays.
    static void Advance(FrameClock& clock, double realSeconds, bool held = false);

  private:
    static FrameClock& C() { return World::Current().clock; }
};

}  // namespace vel
