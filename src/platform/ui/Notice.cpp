/*
 * Draws a message band across the top of the screen on each call with text. The rasterised message
 * stays in picture_, and shown_ tells whether it still matches the text asked for. Text wraps
 * within a margin taken from the screen width, and the band grows with the height of the resulting
 * picture.
 */
#include "platform/ui/Notice.h"

#include "platform/core/Log.h"
#include "platform/render/Draw.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextRaster.h"

namespace vel {

void Notice::Draw(const std::string& text) {
    if (text.empty()) return;
    const Vec2 screen = Draw::ScreenSize();
    const float margin = screen.x * 0.04f;
    if (text != shown_) {
        // Recorded before rendering, so a message that fails is logged once rather than every
        // frame; its band is still drawn, at a fallback height.
        shown_ = text;
        picture_.reset();
        TextRasterParams params;
        params.fontFile = TextRaster::DefaultFontFile();
        params.pixelSize = screen.x * 0.036f;
        params.wrapWidth = screen.x - 2 * margin;
        params.align = LineAlign::Center;
        Image img;
        std::string error;
        if (TextRaster::Render(RichText::Plain(text), params, img, error) && !img.Empty())
            picture_ = Sprite::FromWholeImage(std::move(img));
        else
            Log::Error("notice: cannot draw \"" + text + "\": " + error);
    }
    const float textH = picture_ ? picture_->rect.h : screen.x * 0.05f;
    const Rect band{0, 0, screen.x, textH + 2 * margin};
    Draw::FillRect(band, Color{0.55f, 0.12f, 0.2f, 0.92f});
    if (picture_) {
        const float w = picture_->rect.w;
        Draw::Picture(*picture_, Rect{(screen.x - w) / 2, margin, w, textH});
    }
}

}  // namespace vel
