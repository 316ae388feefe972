#pragma once

#include <functional>
#include <optional>

namespace vel {

class Button;
class SceneObject;

// The button a key presses: of the shown buttons that are on screen and not under a modal panel (a tap
// at their centre would reach them) and that `rankOf` ranks (nullopt: not the key's), the one of the
// highest rank, and among equals the one drawn last (the topmost). Null when there is none.
Button* TopmostKeyButton(const std::function<std::optional<int>(SceneObject&)>& rankOf);

}  // namespace vel
