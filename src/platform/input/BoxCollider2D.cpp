/*
 * Tests points against a box and gives its world rectangle, both through the base class's mapping.
 */
#include "platform/input/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace vel {

VEL_REGISTER(BoxCollider2D);

void BoxCollider2D::Describe(Schema<BoxCollider2D>& s) {
    DescribeCollider(s);
    s.Field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p;
    if (!ToLocal(world, p)) return false;
    // The absolute size lets a negative one work: (-4, 2) spans x -2 to 2.
    return std::abs(p.x) <= std::abs(size.x) * 0.5f && std::abs(p.y) <= std::abs(size.y) * 0.5f;
}

Rect BoxCollider2D::WorldBounds() const {
    // Negative scale swaps the corners, hence min and abs.
    Vec2 a = ToWorld({-size.x * 0.5f, -size.y * 0.5f}), b = ToWorld({size.x * 0.5f, size.y * 0.5f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace vel
