#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// On a modal panel of the menu (a veil over it) or one that covers it whole (matchmaking, the versus
// show, loading): the cross-promotion icon's canvas is drawn above the menu's, so the icon would stay
// bright, and tappable, over the panel. While the panel is shown the icon
// is hidden; when the panel is hidden again (not when it goes with its scene), the icon is asked for
// again if it was asked for when the panel opened.
class CoversCrossPromotion : public Component {
  public:
    static void Describe(Schema<CoversCrossPromotion>& s);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool hid_ = false;
};

}  // namespace vel::game
