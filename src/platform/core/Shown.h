#pragma once

#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace vel {

// Shows or hides a scene object, or the object a component sits on; does nothing when the reference is
// unset or its target is gone (content the check reports, or a panel destroyed with its scene).
inline void SetShown(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class C>
void SetShown(const Ref<C>& r, bool shown) {
    if constexpr (std::is_base_of_v<SceneObject, C>)
        SetShown(r.get(), shown);
    else if (C* c = r.get())
        c->object()->SetActive(shown);
}

}  // namespace vel
