#pragma once

// Private to render/: the pixel loops of the headless frame. Each gives exactly the pixels SDL's
// software renderer gives for the same drawing on an ARGB8888 frame (tests compare them over every
// combination of values), so the engine can draw headless frames itself, faster, without changing
// what they look like. Pixels are ARGB8888 words.

#include <cstdint>

namespace vel {

// A colour and alpha multiplier (SDL's colour and alpha modulation), or a fill colour.
struct BlitTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool Plain() const { return (r & g & b & a) == 255; }
};

class SoftBlit {
  public:
    // Blend mode none: the source replaces the frame. Tinted, each channel (alpha too) is multiplied
    // by the tint and divided by 255.
    static void Copy(uint32_t* dst, const uint32_t* src, int n);
    static void CopyTinted(uint32_t* dst, const uint32_t* src, int n, BlitTint tint);
    // Alpha blending without a tint, as SDL's per-pixel alpha blitter does it: fully transparent
    // pixels leave the frame alone, opaque ones replace it, the rest mix with shifts by 8 bits.
    static void Blend(uint32_t* dst, const uint32_t* src, int n);
    // Alpha blending with a tint, as SDL's general blitter does it: the tint, then premultiplied
    // alpha, each step dividing by 255.
    static void BlendTinted(uint32_t* dst, const uint32_t* src, int n, BlitTint tint);
    // Fills: opaque (a plain store) and blended (premultiplied colour over the frame, by 255).
    static void Fill(uint32_t* dst, int n, uint32_t argb);
    static void BlendFill(uint32_t* dst, int n, BlitTint colour);
};

}  // namespace vel
