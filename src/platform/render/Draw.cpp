/*
 * Forwards drawing calls to the current renderer, looked up anew on each call, so callers neither
 * hold one nor check for one. Without a renderer, drawing calls are dropped and queries get a
 * fallback.
 */
#include "platform/render/Draw.h"

#include "platform/render/Renderer.h"

namespace vel {

Vec2 Draw::ScreenSize() {
    if (Renderer* r = Renderer::Current()) return r->ScreenSize();
    return {1080, 1920};
}

void Draw::FillRect(Rect dst, Color color) {
    if (Renderer* r = Renderer::Current()) r->FillRect(dst, color);
}

void Draw::Picture(const Sprite& sprite, Rect dst, Color tint) {
    if (Renderer* r = Renderer::Current()) r->Picture(sprite, dst, tint, false, false, true);
}

void Draw::Picture(const Sprite& sprite, Rect dst, Color tint, bool flipX, bool flipY) {
    if (Renderer* r = Renderer::Current()) r->Picture(sprite, dst, tint, flipX, flipY, true);
}

void Draw::PushClip(Rect r) {
    if (Renderer* rr = Renderer::Current()) rr->PushClip(r);
}

void Draw::PopClip() {
    if (Renderer* r = Renderer::Current()) r->PopClip();
}

Rect Draw::CurrentClip() {
    if (Renderer* r = Renderer::Current()) return r->CurrentClip();
    // No renderer here, so ScreenSize() gives its fallback and the clip is 0, 0, 1080, 1920.
    const Vec2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}

}  // namespace vel
