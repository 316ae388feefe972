/*
 * Draws an optional sprite through the shared overlay state, either over the whole screen or over
 * its own rectangle, and reports its picture, colour and visibility.
 */
#include "platform/render/OverlayPicture.h"

#include "platform/render/Overlay.h"

namespace vel {

void OverlayPicture::Describe(Schema<OverlayPicture>& s) {
    s.Field("sprite", &OverlayPicture::sprite)
        .Field("color", &OverlayPicture::color)
        .Field("fullScreen", &OverlayPicture::fullScreen)
        .Field("topLeft", &OverlayPicture::topLeft)
        .Field("size", &OverlayPicture::size);
}
VEL_REGISTER(OverlayPicture);

void OverlayPicture::OnOverlay() {
    if (!sprite) return;
    // Set on each draw because the colour is shared: without this the picture would take whatever
    // tint was used last.
    Overlay::SetColor(color);
    Overlay::DrawTexture(fullScreen ? Overlay::ScreenRect() : Rect{topLeft.x, topLeft.y, size.x, size.y},
                         *sprite);
}

void OverlayPicture::Inspect(StateReport& out) const {
    if (sprite) out.Set("picture", sprite->name);
    out.Set("colour", std::vector<double>{color.r, color.g, color.b, color.a});
    out.Set("visible", IsActiveAndEnabled() && sprite != nullptr);
}

}  // namespace vel
