/*
 * Moves a camera object part of the remaining way to a framing on each call, and puts it exactly
 * there once the rest is too small to see.
 */
#include "game/dressup/ModeCamera.h"

#include <cmath>

#include "platform/core/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace vel::game {

void ModeCamera::Glide(SceneObject& object, const Framing& target, float rate, double dt) {
    // Clamped so that a long frame cannot overshoot: rate 4 and dt 0.5 give 2, held to 1, which
    // lands on the target.
    const float f = Motion::Calm() ? 1.0f : Clamp01(rate * static_cast<float>(dt));
    const Vec3 p = object.position();
    auto* camera = object.GetComponent<Camera>();
    if (camera) {
        const float halfPixel = 0.5f / camera->View().PixelsPerUnit();
        const Vec3 d = target.position - p;
        if (std::fabs(d.x) < halfPixel && std::fabs(d.y) < halfPixel &&
            std::fabs(target.size - camera->orthographicSize) < halfPixel) {
            if (!(p == target.position)) object.SetPosition(target.position);
            camera->orthographicSize = target.size;
            return;
        }
    }
    object.SetPosition(p + (target.position - p) * f);
    if (camera) camera->orthographicSize += (target.size - camera->orthographicSize) * f;
}

}  // namespace vel::game
