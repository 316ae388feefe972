#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool IsControl(const SceneObject* o) {
    for (const auto& c : o->components()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
    }
    return false;
}

bool UiCentre(SceneObject* o, RectTransform* rt, Vec2& out, std::string& why) {
    const std::string path = o->Path();
    if (!UiSystem::WasLaidOut(rt)) {
        why = path + " is not on a shown canvas";
        return false;
    }
    Vec2 screen = UiSystem::ScreenSize();
    Rect visible = Intersect(rt->screenRect(), {0, 0, screen.x, screen.y});
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && UiSystem::WasLaidOut(g) && g->clipped()) visible = Intersect(visible, g->clipRect());
    }
    if (visible.w <= 0 || visible.h <= 0) {
        why = path + " is out of sight (off screen or clipped away)";
        return false;
    }
    Vec2 centre{visible.x + visible.w * 0.5f, visible.y + visible.h * 0.5f};
    Graphic* hit = UiSystem::Raycast(centre);
    if (!hit) {
        why = path + " has nothing there that takes the pointer";
        return false;
    }
    if (!Within(hit->object(), o)) {
        why = "a tap at the centre of " + path + " would reach " + hit->object()->Path();
        return false;
    }
    out = centre;
    return true;
}

bool ColliderCentre(SceneObject* o, Collider2D* col, Vec2& out, std::string& why) {
    const std::string path = o->Path();
    Vec2 world = col->WorldCentre();
    if (!col->OverlapPoint(world)) {
        why = "the centre of " + path + "'s collider lies outside its shape";
        return false;
    }
    Vec2 screen = ScreenWorld::ToScreen(world);
    if (Graphic* hit = UiSystem::Raycast(screen)) {
        why = path + " is covered by " + hit->object()->Path();
        return false;
    }
    Collider2D* first = Physics2D::OverlapPoint(world);
    if (first != col) {
        why = "a tap at the centre of " + path + " would reach " + first->object()->Path();
        return false;
    }
    out = screen;
    return true;
}

}  // namespace

bool Input::ScreenCentreOf(SceneObject* o, Vec2& out, std::string& why) {
    if (!o || o->IsDestroyed()) {
        why = "no such object";
        return false;
    }
    if (!o->activeInHierarchy()) {
        why = o->Path() + " is hidden";
        return false;
    }
    UiSystem::Layout();
    auto* rt = o->GetComponent<RectTransform>();
    if (rt && IsControl(o)) return UiCentre(o, rt, out, why);
    auto* col = o->GetComponent<Collider2D>();
    if (col && col->IsActiveAndEnabled()) return ColliderCentre(o, col, out, why);
    if (col) {
        why = o->Path() + "'s collider is disabled";
        return false;
    }
    why = o->Path() + " is neither a UI control nor a collider";
    return false;
}

bool Input::TapTarget(SceneObject* o, std::string& why) {
    Vec2 at;
    if (!ScreenCentreOf(o, at, why)) return false;
    InjectPress(at);
    InjectRelease(at);
    return true;
}

}  // namespace vel
