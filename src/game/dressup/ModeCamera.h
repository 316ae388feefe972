#pragma once

#include "platform/core/Math.h"

namespace vel {
class SceneObject;
}

namespace vel::game {

// The dress-up scene's camera: the framing of each mode and the glide toward it.
struct ModeCamera {
    struct Framing {
        Vec3 position;
        float size;  // the orthographic size
    };
    static constexpr Framing kMakeup{{-0.01f, 3.0f, -20.0f}, 2.0f};
    static constexpr Framing kDressup{{0.0f, 0.0f, -10.0f}, 5.0f};

    // One frame of the glide of `camera` (an object with a Camera) toward `target`: `rate` of what is
    // left per second (calm motion: at once). The glide eases in for ever, so once what is left moves
    // nothing on screen by half a pixel the camera lands on the framing and the frames after it stay
    // the same.
    static void Glide(SceneObject& camera, const Framing& target, float rate, double dt);
};

}  // namespace vel::game
