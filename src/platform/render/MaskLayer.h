#pragma once

// Private to render/: the union of every sprite mask as a screen-sized alpha bitmap. Masks are
// stamped into it as they appear; it is only cleared and rebuilt when a mask goes away or changes,
// or the view moves.

#include <cstdint>
#include <vector>

#include "platform/render/Draw.h"
#include "platform/render/PixelRect.h"

namespace vel {

class MaskLayer {
  public:
    void Resize(int width, int height);
    // Starts a new accumulation: every pixel outside the mask.
    void Clear();
    // Adds a picture's alpha over the screen rectangle `dst` (union: the stronger coverage wins).
    void Stamp(const Sprite& sprite, Rect dst, bool mirrorX, bool mirrorY, float alphaCutoff);
    // Starts the frame's record of what changed.
    void BeginFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* Row(int y) const { return &alpha_[static_cast<size_t>(y) * width_]; }
    uint8_t At(int x, int y) const { return alpha_[static_cast<size_t>(y) * width_ + x]; }

    // Counts changes: the revision moves on once per frame that changed anything. When the last change
    // was not a clear, `dirty` bounds what that revision changed since the one before.
    uint64_t revision() const { return revision_; }
    bool LastChangeWasClear() const { return clearedAt_ == revision_; }
    const PixelRect& dirty() const { return dirty_; }
    // Identifies the current accumulation; a new one starts with every Clear.
    uint64_t generation() const { return generation_; }
    size_t stampedMasks = 0;  // masks (components) in the current accumulation, kept by the renderer

  private:
    void Touch();

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> alpha_;
    std::vector<int> columns_;  // Stamp's texel offsets, one a column of the stamped area
    uint64_t revision_ = 1;
    uint64_t clearedAt_ = 1;
    uint64_t generation_ = 1;
    bool changedThisFrame_ = false;
    PixelRect dirty_;
};

}  // namespace vel
