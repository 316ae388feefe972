#pragma once

#include <cstdint>

namespace vel {

// Frame time of the running engine. Scaled time follows the time scale; real time does not.
class Time {
  public:
    static double Delta() { return delta_; }
    static double RealDelta() { return realDelta_; }
    static double Now() { return now_; }
    static double RealNow() { return realNow_; }
    static double Scale() { return scale_; }
    static void SetScale(double scale) { scale_ = scale < 0 ? 0 : scale; }
    static uint64_t Frame() { return frame_; }

    // The engine advances the clock once at the start of every frame.
    static void Advance(double realSeconds);
    static void Reset();

  private:
    static inline double delta_ = 0, realDelta_ = 0, now_ = 0, realNow_ = 0, scale_ = 1;
    static inline uint64_t frame_ = 0;
};

}  // namespace vel
