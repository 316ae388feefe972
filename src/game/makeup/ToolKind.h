#pragma once

#include <string_view>

#include "game/dressup/Category.h"

namespace vel::game {

// The kind of a make-up tool. It travels as this value from the tool to the canvas layer it paints and
// the category it picks in; its names appear only where scene files meet the code (the tool's field,
// the canvas's layer operation, the face areas' tags).
enum class Tooltype { Lipstick = 0, Blushes = 1, Eyelashes = 2, Eyebrows = 3 };

struct ToolKind {
    Tooltype kind;
    std::string_view name;   // the tool field's value, and the tag of the kind's face areas
    std::string_view layer;  // the canvas layer's name, as SelectParent takes it
    CategoryId category;     // the shades the tool picks from
    bool rubbedIn;           // the shade fades in where it is rubbed instead of being painted (a blush)
};

inline constexpr ToolKind kToolKinds[] = {
    {Tooltype::Lipstick, "Lipstick", "Lipsticks", CategoryId::Lipsticks, false},
    {Tooltype::Blushes, "Blushes", "Blushes", CategoryId::Blushes, true},
    {Tooltype::Eyelashes, "Eyelashes", "Eyelashes", CategoryId::Eyelashes, false},
    {Tooltype::Eyebrows, "Eyebrows", "Eyebrows", CategoryId::Eyebrows, false},
};

constexpr const ToolKind& KindOf(Tooltype kind) {
    return kToolKinds[static_cast<int>(kind)];
}

}  // namespace vel::game
