/*
 * Draws a sprite, or a plain coloured rectangle when it has none, with PictureRect deciding where
 * a picture that keeps its proportions lands.
 */
#include "platform/ui/UiImage.h"

namespace vel {

VEL_REGISTER(UiImage);

void UiImage::Describe(Schema<UiImage>& s) {
    DescribeGraphic(s);
    s.Field("sprite", &UiImage::sprite).Field("preserveAspect", &UiImage::preserveAspect);
}

Rect UiImage::PictureRect() const {
    Rect r = screenRect();
    // Empty sizes leave early, as the divisions below need them above zero.
    if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    float aspect = sprite->rect.w / sprite->rect.h;
    // Fits the width first, then the height if that is too tall: a 200 by 100 sprite in a 100 by
    // 40 rectangle gives 100 by 50, then 80 by 40.
    float w = r.w, h = r.w / aspect;
    if (h > r.h) {
        h = r.h;
        w = r.h * aspect;
    }
    // The pivot stays put: y up in the pivot, y down on screen.
    return {r.x + (r.w - w) * pivot().x, r.y + (r.h - h) * (1 - pivot().y), w, h};
}

void UiImage::DrawGraphic() {
    Color c = DrawColor();
    if (c.a <= 0) return;
    if (sprite)
        Draw::Picture(*sprite, PictureRect(), c);
    else
        Draw::FillRect(screenRect(), c);
}

void UiImage::Inspect(StateReport& out) const {
    Graphic::Inspect(out);
    out.Set("picture", sprite ? sprite->name : std::string());
}

}  // namespace vel
