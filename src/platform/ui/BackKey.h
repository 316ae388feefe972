#pragma once

#include <string>

#include "platform/core/Component.h"

namespace vel {

class Button;

// Marks a button as one the phone's back button presses (Escape or the Android back key on a
// desktop). When it is pressed, of the buttons with a BackKey that are shown on screen and not under a
// modal panel (a tap at their centre would reach them), the one of the highest priority is clicked,
// and among equals the one drawn last (the topmost). Content places one on each popup's and panel's
// close button (priority 2, the default), on the scene's own way back (1), and on what opens the
// scene's exit prompt (0), so the back button closes what is open first, then goes back, then asks
// before leaving.
class BackKey : public Component {
  public:
    static void Describe(Schema<BackKey>& s);

    static constexpr int kClose = 2, kBack = 1, kExit = 0;
    int priority = kClose;

    // The button the back button would press now, or null when none is shown.
    static Button* Topmost();
    // Clicks it (when it is interactable); false when none is shown. `pressed` gets its path.
    static bool Press(std::string* pressed = nullptr);
};

}  // namespace vel
