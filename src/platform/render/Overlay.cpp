/*
 * Keeps one drawing colour for everything drawn in the pass: once set, it tints all later
 * pictures, whoever draws them, until BeginPass.
 */
#include "platform/render/Overlay.h"

namespace vel {

namespace {
Color drawColor = Color::White();
}

void Overlay::SetColor(Color color) {
    drawColor = color;
}

Color Overlay::GetColor() {
    return drawColor;
}

void Overlay::DrawTexture(Rect screen, const Sprite& sprite) {
    Draw::Picture(sprite, screen, drawColor);
}

Rect Overlay::ScreenRect() {
    const Vec2 s = Draw::ScreenSize();
    return {0, 0, s.x, s.y};
}

void Overlay::BeginPass() {
    drawColor = Color::White();
}

}  // namespace vel
