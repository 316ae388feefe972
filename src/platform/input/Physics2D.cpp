/*
 * Scans the live colliders in order and stops at the first usable one that contains the point.
 */
#include "platform/input/Physics2D.h"

#include "platform/input/Collider2D.h"

namespace vel {

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    for (Collider2D* c : Collider2D::Live()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (c->OverlapPoint(world)) return c;
    }
    return nullptr;
}

}  // namespace vel
