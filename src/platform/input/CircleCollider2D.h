#pragma once

#include "platform/input/Collider2D.h"

namespace vel {

// A circle; its world radius is `radius` times the larger of the object's world scales.
class CircleCollider2D : public Collider2D {
  public:
    static void Describe(Schema<CircleCollider2D>& s);
    float radius = 0.5f;

    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
    float WorldRadius() const;
};

}  // namespace vel
