#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace vel {

// The current engine's one random source. Ranges are uniform with both ends inclusive. Tests can script the
// next draws; a scripted draw outside the asked range is clamped into it and logged.
class Random {
  public:
    static int Range(int lo, int hi);
    static float RangeFloat(float lo, float hi);
    static void Seed(uint64_t seed);
    static void Script(std::initializer_list<int> draws);
    static void ClearScript();
    static size_t ScriptedLeft();

  private:
    static std::mt19937_64& Engine();
    static std::deque<int>& Scripted();
};

}  // namespace vel
