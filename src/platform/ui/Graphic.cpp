/*
 * Reports a graphic's own colour, without stateTint, and its rectangle from the last layout.
 */
#include "platform/ui/Graphic.h"

namespace vel {

void Graphic::Inspect(StateReport& out) const {
    out.Set("colour", std::vector<double>{color.r, color.g, color.b, color.a});
    out.Set("rect", std::vector<double>{screenRect_.x, screenRect_.y, screenRect_.w, screenRect_.h});
}

}  // namespace vel
