#pragma once

#include "platform/render/Draw.h"

namespace vel {

// The immediate-mode overlay pass: components draw from their OnOverlay hook, over everything else,
// in screen pixels from the top-left corner. The drawing colour starts each pass white.
class Overlay {
  public:
    static void SetColor(Color color);
    static Color GetColor();
    // The sprite stretched over `screen`, multiplied by the drawing colour.
    static void DrawTexture(Rect screen, const Sprite& sprite);
    // The whole screen, for full-screen pictures.
    static Rect ScreenRect();
    // Called by the renderer before each pass.
    static void BeginPass();
};

}  // namespace vel
