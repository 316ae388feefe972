#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace vel::game {

// Small steps on the objects scene files hand to components, each doing nothing on an unset reference
// (content may leave a part out; its check says so).

inline void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// The text label of a panel's first child (a dialogue's line, a notice's message).
inline Text* FirstChildText(const Ref<SceneObject>& panel) {
    SceneObject* first = panel ? panel->GetChild(0) : nullptr;
    return first ? first->GetComponent<Text>() : nullptr;
}

}  // namespace vel::game
