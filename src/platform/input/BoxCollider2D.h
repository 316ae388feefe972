/*
 * A box shape for Collider2D, centred on the object's position plus `offset`.
 */
#pragma once

#include "platform/input/Collider2D.h"

namespace vel {

class BoxCollider2D : public Collider2D {
  public:
    static void Describe(Schema<BoxCollider2D>& s);
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
};

}  // namespace vel
