/*
 * Finds where on the screen an object can be tapped, and injects such a tap. ScreenCentreOf asks
 * the interface layer first and falls back to the object's collider, the same order in which
 * InputSystem::Press offers a press. Each refusal leaves a reason in why.
 */
#include "platform/core/SceneObject.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/input/InputLayer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenWorld.h"

namespace vel {
namespace {

bool ColliderCentre(InputLayer* layer, SceneObject* o, Collider2D* col, Vec2& out, std::string& why) {
    const std::string path = o->Path();
    Vec2 world = col->WorldCentre();
    // The centre of a concave or hollow shape can fall outside it, as with a U-shaped polygon.
    if (!col->OverlapPoint(world)) {
        why = "the centre of " + path + "'s collider lies outside its shape";
        return false;
    }
    Vec2 screen = ScreenWorld::ToScreen(world);
    // Anything in the layer that takes the pointer here would get the press before the collider
    // does.
    if (SceneObject* over = layer ? layer->ObjectAt(screen) : nullptr) {
        why = path + " is covered by " + over->Path();
        return false;
    }
    Collider2D* first = Physics2D::OverlapPoint(world);
    // An overlapping collider enabled earlier would win the press instead.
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
    InputSystem* system = InputSystem::Current();
    InputLayer* layer = system ? system->layer() : nullptr;
    if (layer) {
        // CentreOf and ObjectAt answer as of the last layout, so this has to come first.
        layer->Layout();
        if (auto answer = layer->CentreOf(o, out, why); answer != InputLayer::Target::NotMine)
            return answer == InputLayer::Target::Found;
    }
    auto* col = o->GetComponent<Collider2D>();
    if (col && col->IsActiveAndEnabled()) return ColliderCentre(layer, o, col, out, why);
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
    // The point equals the press's, so InputSystem::Release adds no move between them.
    InjectRelease(at);
    return true;
}

}  // namespace vel
