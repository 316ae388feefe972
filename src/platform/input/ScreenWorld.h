#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace vel {

// Conversion between screen pixels and world units, through the main camera unless replaced (tests
// replace it with a fixed mapping).
class ScreenWorld {
  public:
    static Vec2 ToWorld(Vec2 screen);
    static Vec2 ToScreen(Vec2 world);
    // Both empty: back to the main camera.
    static void Replace(std::function<Vec2(Vec2)> toWorld, std::function<Vec2(Vec2)> toScreen);
};

}  // namespace vel
