/*
 * Finds an object's tint target by walking its components in order, skipping destroyed ones.
 */
#include "platform/render/Tintable.h"

#include "platform/core/Component.h"

namespace vel {

Tintable* TintOf(SceneObject* o) {
    for (const auto& c : o->components()) {
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
}

}  // namespace vel
