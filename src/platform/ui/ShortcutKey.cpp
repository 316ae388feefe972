/*
 * Finds the button whose enabled ShortcutKey matches a pressed key and clicks it, reporting
 * whether there was one to click.
 */
#include "platform/ui/ShortcutKey.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyButtons.h"

namespace vel {

VEL_REGISTER(ShortcutKey);

void ShortcutKey::Describe(Schema<ShortcutKey>& s) {
    s.Enum("key", &ShortcutKey::key, {{"Undo", Key::Undo}, {"Redo", Key::Redo}});
}

bool ShortcutKey::Press(Key key) {
    Button* b = TopmostKeyButton([key](SceneObject& o) -> std::optional<int> {
        auto* k = o.GetComponent<ShortcutKey>();
        if (!k || !k->IsActiveAndEnabled() || k->key != key) return std::nullopt;
        // Every match gets the same rank, so no marked button outranks another here.
        return 0;
    });
    if (!b) return false;
    Log::Info("shortcut: " + b->object()->Path());
    b->Click();
    return true;
}

}  // namespace vel
