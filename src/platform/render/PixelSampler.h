#pragma once

// Private to render/: reading a sprite's pixels at screen pixels, for the mask and masked pictures
// that are composed on the CPU.

#include <cstdint>

#include "platform/render/Draw.h"
#include "platform/render/PixelRect.h"

namespace vel {

// Maps the centres of screen pixels inside `dst` to positions in the sprite's rectangle.
class PixelSampler {
  public:
    PixelSampler(const Sprite& sprite, Rect dst, bool mirrorX, bool mirrorY);
    bool Valid() const { return image_ != nullptr; }

    // Alpha of the nearest texel under a screen pixel.
    uint8_t Alpha(int px, int py) const;
    // The nearest texel's column under screen column px, and its row under screen row py: Alpha(px, py)
    // is the alpha of texel (TexelColumn(px), TexelRow(py)), so a caller walking a rectangle can find
    // each column once.
    int TexelColumn(int px) const;
    int TexelRow(int py) const;
    const Image& image() const { return *image_; }
    // Bilinear colour under a screen pixel, straight (non-premultiplied) RGBA; filtering weights each
    // texel by its alpha so transparent edges do not darken.
    void Rgba(int px, int py, uint8_t out[4]) const;

  private:
    float TexelX(int px) const;
    float TexelY(int py) const;

    const Image* image_ = nullptr;
    Rect src_;
    Rect dst_;
    bool mirrorX_, mirrorY_;
    int sx0_, sy0_, sx1_, sy1_;  // the sprite's rectangle in whole texels, [sx0, sx1)
};

}  // namespace vel
