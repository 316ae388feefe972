/*
 * Works out where a sprite appears, in steps that build on each other: WorldSize scales the
 * sprite's size, WorldRect places it by the pivot, and ScreenPlacement turns that rectangle into
 * screen pixels and mirror flags.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/MaskedComposite.h"

namespace vel {

VEL_REGISTER(SpriteRenderer);

// Defined here, where MaskedComposite is a complete type, as the unique_ptr needs that to delete
// it.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Describe(Schema<SpriteRenderer>& s) {
    s.Field("sprite", &SpriteRenderer::sprite);
    s.Field("color", &SpriteRenderer::color);
    s.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    s.Enum("maskInteraction", &SpriteRenderer::maskInteraction,
           {{"None", SpriteMaskInteraction::None},
            {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
            {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
    s.Field("flipX", &SpriteRenderer::flipX);
    s.Field("flipY", &SpriteRenderer::flipY);
}

Vec2 SpriteRenderer::WorldSize() const {
    if (!sprite) return {};
    const Vec3 scale = object()->lossyScale();
    const Vec2 size = sprite->WorldSize();
    // Sizes stay positive under a mirroring scale; the sign is handled by the pivot and the mirror
    // flags.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

Rect SpriteRenderer::WorldRect() const {
    const Vec2 size = WorldSize();
    const Vec3 pos = object()->position();
    const Vec3 scale = object()->lossyScale();
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // A negative scale mirrors the picture about the object's position, so the pivot mirrors too.
    if (scale.x < 0) pivot.x = 1 - pivot.x;
    if (scale.y < 0) pivot.y = 1 - pivot.y;
    // At x 10 with width 4 and pivot 0.25, the picture spans 9 to 13; a negative scale makes the
    // pivot 0.75 and the span 7 to 11.
    return {pos.x - pivot.x * size.x, pos.y - pivot.y * size.y, size.x, size.y};
}

bool SpriteRenderer::ScreenPlacement(const CameraView& view, Rect& dst, bool& mirrorX, bool& mirrorY) const {
    if (!sprite || !sprite->texture) return false;
    const Rect w = WorldRect();
    // A zero scale ends here, leaving the output arguments untouched.
    if (w.w <= 0 || w.h <= 0) return false;
    // World y grows upwards, so the top edge is y plus height.
    const Vec2 topLeft = view.WorldToScreen({w.x, w.y + w.h});
    const float ppu = view.PixelsPerUnit();
    dst = {topLeft.x, topLeft.y, w.w * ppu, w.h * ppu};
    const Vec3 scale = object()->lossyScale();
    // A flip and a negative scale cancel out. The flip alone turns the picture within its
    // rectangle, without moving it.
    mirrorX = flipX != (scale.x < 0);
    mirrorY = flipY != (scale.y < 0);
    return true;
}

void SpriteRenderer::Inspect(StateReport& out) const {
    out.Set("picture", sprite ? sprite->name : std::string());
    out.Set("colour", std::vector<double>{color.r, color.g, color.b, color.a});
    out.Set("sortingOrder", static_cast<double>(sortingOrder));
    const char* mask = maskInteraction == SpriteMaskInteraction::None                ? "None"
                       : maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? "VisibleInsideMask"
                                                                                     : "VisibleOutsideMask";
    out.Set("maskInteraction", std::string(mask));
}

}  // namespace vel
