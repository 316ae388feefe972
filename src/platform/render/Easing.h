#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vel {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack };

// Maps progress 0..1 to eased progress (0 and 1 map to themselves; OutBack overshoots in between).
float ApplyEase(Ease ease, float t);

// The names scene files use for easing fields.
const std::vector<std::pair<std::string, Ease>>& EaseNames();

}  // namespace vel
