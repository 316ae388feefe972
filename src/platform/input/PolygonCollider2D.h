#pragma once

#include <vector>

#include "platform/input/Collider2D.h"

namespace vel {

// A polygon through `points` (local units, in order, closed from the last point back to the first).
// A point is inside by the even-odd rule, so a self-crossing outline has holes where it overlaps.
class PolygonCollider2D : public Collider2D {
  public:
    static void Describe(Schema<PolygonCollider2D>& s);
    std::vector<Vec2> points;

    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
};

}  // namespace vel
