#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Draw.h"

namespace vel {

// A picture drawn in the overlay pass, over the world and the interface: full screen, or over a
// rectangle of screen pixels from the top-left corner. Used for full-screen notices.
class OverlayPicture : public Component {
  public:
    static void Describe(Schema<OverlayPicture>& s);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool fullScreen = true;
    Vec2 topLeft;  // screen pixels, when not full screen
    Vec2 size{100, 100};

    void OnOverlay() override;
    void Inspect(StateReport& out) const override;
};

}  // namespace vel
