/*
 * Tracks enabled colliders and maps points between world and local space by position, scale and
 * offset, without rotation.
 */
#include "platform/input/Collider2D.h"

#include "platform/core/EnabledList.h"

namespace vel {

using Colliders = EnabledList<Collider2D>;

const std::vector<Collider2D*>& Collider2D::Live() {
    return Colliders::Items();
}

void Collider2D::OnEnable() {
    Colliders::Add(this);
}

void Collider2D::OnDisable() {
    Colliders::Remove(this);
}

void Collider2D::OnDestroy() {
    // Live() hands out raw pointers, so a destroyed collider must not stay listed.
    Colliders::Remove(this);
}

bool Collider2D::ToLocal(Vec2 world, Vec2& local) const {
    Vec3 s = object()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vec3 p = object()->position();
    // Inverse of ToWorld: position 10, scale 2, offset 1 turn world 14 into local 1.
    local = {(world.x - p.x) / s.x - offset.x, (world.y - p.y) / s.y - offset.y};
    return true;
}

Vec2 Collider2D::ToWorld(Vec2 local) const {
    Vec3 s = object()->lossyScale();
    Vec3 p = object()->position();
    return {p.x + (local.x + offset.x) * s.x, p.y + (local.y + offset.y) * s.y};
}

Vec2 Collider2D::WorldCentre() const {
    Rect b = WorldBounds();
    return {b.x + b.w * 0.5f, b.y + b.h * 0.5f};
}

}  // namespace vel
