/*
 * Tests points against a polygon and computes its world bounds. The hit test works in local units,
 * after ToLocal, while the bounds transform each point to the world.
 */
#include "platform/input/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace vel {
namespace {

// Whether p lies on the segment a-b (within a small tolerance), so that edges count as inside.
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    // The cross product is the distance from the line times the edge length, so the tolerance
    // grows with the length. On an edge 10 long the limit is 1e-4, a distance of 1e-5.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float len = (b - a).Length();
    if (std::abs(cross) > 1e-5f * std::max(1.0f, len)) return false;
    // The cross product is also near zero on the line beyond a and b; this keeps p between them.
    return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
           p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f;
}

}  // namespace

VEL_REGISTER(PolygonCollider2D);

void PolygonCollider2D::Describe(Schema<PolygonCollider2D>& s) {
    DescribeCollider(s);
    s.Field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    if (points.size() < 3) return false;
    Vec2 p;
    if (!ToLocal(world, p)) return false;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        if (OnSegment(p, a, b)) return true;
        // The strict comparison counts a vertex level with p on one side only, and makes b.y
        // differ from a.y, so the division below is never by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Rect PolygonCollider2D::WorldBounds() const {
    if (points.empty()) {
        Vec2 c = ToWorld({0, 0});
        return {c.x, c.y, 0, 0};
    }
    // Starting from a real point keeps the origin out of the bounds.
    Vec2 lo = ToWorld(points[0]), hi = lo;
    for (const Vec2& q : points) {
        Vec2 w = ToWorld(q);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace vel
