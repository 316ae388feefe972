/*
 * Turns progress into eased progress with a closed formula per curve, and lists the curves by name
 * for lookup.
 */
#include "platform/render/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace vel {

float ApplyEase(Ease ease, float t) {
    // Progress outside 0..1 is held to the ends, so overrunning callers get the final value.
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * 3.14159265f);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            // u runs from -1 to 0. At t = 0.5 this gives 1 - 0.338 + 0.425, about 1.088, already
            // past the end value.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

const std::vector<std::pair<std::string, Ease>>& EaseNames() {
    static const std::vector<std::pair<std::string, Ease>> names = {
        {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InOutSine", Ease::InOutSine}, {"OutBack", Ease::OutBack},
    };
    return names;
}

}  // namespace vel
