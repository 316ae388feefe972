#include "platform/input/Collider2D.h"

#include <algorithm>

#include "platform/core/World.h"

namespace vel {
namespace {

struct Colliders : WorldPart {
    std::vector<Collider2D*> list;
};

std::vector<Collider2D*>& LiveList() {
    return World::Current().Part<Colliders>().list;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::Live() {
    return LiveList();
}

void Collider2D::OnEnable() {
    auto& list = LiveList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Collider2D::OnDisable() {
    std::erase(LiveList(), this);
}

void Collider2D::OnDestroy() {
    std::erase(LiveList(), this);
}

bool Collider2D::ToLocal(Vec2 world, Vec2& local) const {
    Vec3 s = object()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vec3 p = object()->position();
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
