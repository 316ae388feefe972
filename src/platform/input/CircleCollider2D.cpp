/*
 * Tests points against a circle in world space, so a zero scale shrinks it and needs no special
 * case.
 */
#include "platform/input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace vel {

VEL_REGISTER(CircleCollider2D);

void CircleCollider2D::Describe(Schema<CircleCollider2D>& s) {
    DescribeCollider(s);
    s.Field("radius", &CircleCollider2D::radius);
}

float CircleCollider2D::WorldRadius() const {
    Vec3 s = object()->lossyScale();
    // Radius 0.5 at scale (2, -3) gives 1.5: mirroring must not make it negative.
    return std::abs(radius) * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 c = ToWorld({0, 0});
    float r = WorldRadius();
    float dx = world.x - c.x, dy = world.y - c.y;
    // Comparing squares avoids a square root.
    return dx * dx + dy * dy <= r * r;
}

Rect CircleCollider2D::WorldBounds() const {
    Vec2 c = ToWorld({0, 0});
    float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace vel
