#pragma once

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace vel {

// Marks a button as the one a keyboard shortcut presses in a window (Ctrl+Z undo, Ctrl+Shift+Z redo).
// Of the marked buttons shown on screen and not under a modal panel, the topmost one for the key is
// clicked, as a tap would (not when it is not interactable). A focused text field takes the keys first.
class ShortcutKey : public Component {
  public:
    static void Describe(Schema<ShortcutKey>& s);

    Key key = Key::Undo;

    // Clicks the button for `key`; false when none is shown.
    static bool Press(Key key);
};

}  // namespace vel
