#pragma once

#include "platform/core/Math.h"

namespace vel {

class Collider2D;

// Point queries against the colliders of the scene.
class Physics2D {
  public:
    // The first enabled collider (in the order colliders were enabled) on a shown object that contains
    // the world point; null when none does. Its tag is object()->tag.
    static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace vel
