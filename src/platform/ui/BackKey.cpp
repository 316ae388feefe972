/*
 * Turns a back press into a button click: the callback gives a live BackKey's priority, or nullopt
 * to pass an object over, and Press clicks what TopmostKeyButton picks.
 */
#include "platform/ui/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyButtons.h"

namespace vel {

VEL_REGISTER(BackKey);

void BackKey::Describe(Schema<BackKey>& s) {
    s.Field("priority", &BackKey::priority);
}

Button* BackKey::Topmost() {
    return TopmostKeyButton([](SceneObject& o) -> std::optional<int> {
        auto* k = o.GetComponent<BackKey>();
        if (!k || !k->IsActiveAndEnabled()) return std::nullopt;
        return k->priority;
    });
}

bool BackKey::Press(std::string* pressed) {
    Button* b = Topmost();
    if (!b) return false;
    const std::string path = b->object()->Path();
    if (pressed) *pressed = path;
    Log::Info("back: " + path);
    // A button that is not interactable ignores this, yet the press still counts as handled.
    b->Click();
    return true;
}

}  // namespace vel
