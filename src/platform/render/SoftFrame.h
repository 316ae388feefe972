#pragma once

// Private to render/: the headless frame drawn by the engine's own blitters. SDL's software renderer
// draws the same frame surface, pixel for pixel the same; the engine draws most pictures itself
// because it can skip what SDL cannot: transparent runs, blending where the picture is opaque, and a
// clear that the first drawing covers anyway.

#include <cstdint>

#include "platform/render/PixelRect.h"
#include "platform/render/SoftBlit.h"

namespace vel {

class BlitSource;

class SoftFrame {
  public:
    // Over ARGB8888 pixels that outlive it; pitch in pixels.
    SoftFrame(uint32_t* pixels, int width, int height, int pitch);

    // Only the part of the frame inside the clip is drawn (the whole frame to begin with).
    void SetClip(const PixelRect& clip);

    // Clears to an opaque colour when the next drawing needs it, which is never when that drawing
    // replaces the whole frame.
    void Clear(uint32_t argb);
    // Carries out a clear still waiting (before anything else reads or draws the frame).
    void Settle();

    // A rectangle of colour, replacing the frame or blended over it.
    void Fill(const PixelRect& rect, BlitTint colour, bool blend);
    // The w × h pixels of the source at (sx, sy) onto the frame at (dx, dy), unscaled; replacing the
    // frame (blend mode none) or alpha-blended, multiplied by the tint.
    void Draw(const BlitSource& source, int sx, int sy, int w, int h, int dx, int dy, BlitTint tint,
              bool blend);

    // The same from plain pixels (pitch in pixels), blending every pixel that is not fully transparent.
    void DrawPixels(const uint32_t* pixels, int pitch, int w, int h, int dx, int dy, BlitTint tint,
                    bool blend);

    // For a drawing that writes its pixels straight into the frame, replacing what `area` (inside the
    // clip) holds, unblended and untinted: call first, then write through Pixel.
    void BeginReplacing(const PixelRect& area) { BeforeDrawing(area, true); }
    uint32_t* Pixel(int x, int y) { return Row(y) + x; }

    const PixelRect& clip() const { return clip_; }
    int clearsSkipped() const { return clearsSkipped_; }

  private:
    uint32_t* Row(int y) { return pixels_ + static_cast<size_t>(y) * pitch_; }
    // Before a drawing over `area` that replaces what it covers (`replaces`) or not.
    void BeforeDrawing(const PixelRect& area, bool replaces);

    uint32_t* pixels_;
    int width_, height_, pitch_;
    PixelRect clip_;
    bool clearPending_ = false;
    uint32_t clearColour_ = 0;
    int clearsSkipped_ = 0;
};

}  // namespace vel
