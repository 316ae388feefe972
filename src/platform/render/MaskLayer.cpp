/*
 * Gathers sprite alphas at a byte a pixel and keeps the counters that let a cached picture tell
 * how much of itself is out of date. BeginFrame comes before a frame's changes; Clear and Stamp
 * then both go through Touch, which moves the revision at the first change only. Resize ends in a
 * Clear.
 */
#include "platform/render/MaskLayer.h"

#include <algorithm>
#include <cstring>

#include "platform/render/PixelSampler.h"

namespace vel {

namespace {
uint64_t nextGeneration = 1;
}

void MaskLayer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    alpha_.assign(static_cast<size_t>(width_) * height_, 0);
    Clear();
}

void MaskLayer::Touch() {
    if (!changedThisFrame_) {
        ++revision_;
        changedThisFrame_ = true;
    }
}

void MaskLayer::Clear() {
    std::memset(alpha_.data(), 0, alpha_.size());
    Touch();
    clearedAt_ = revision_;
    // The counter is shared by all layers, so no two accumulations begun by a clear have the same
    // number.
    generation_ = ++nextGeneration;
    stampedMasks = 0;
    dirty_ = {0, 0, width_, height_};
}

void MaskLayer::BeginFrame() {
    changedThisFrame_ = false;
    dirty_ = {};
}

void MaskLayer::Stamp(const Sprite& sprite, Rect dst, bool mirrorX, bool mirrorY, float alphaCutoff) {
    PixelSampler sampler(sprite, dst, mirrorX, mirrorY);
    if (!sampler.Valid()) return;
    const PixelRect area = PixelRect::Covering(dst).Intersect({0, 0, width_, height_});
    if (area.Empty()) return;
    Touch();
    // Touch has to run first: until then the revision may still be that of an earlier frame's
    // clear, and this area would go unrecorded.
    if (!LastChangeWasClear()) dirty_ = dirty_.Union(area);
    // A cutoff of 0.5 gives 127, so alpha 128 and up stamps as 255 and the rest as 0; a cutoff of
    // 0 keeps the alpha as it is.
    const int cutoff = static_cast<int>(std::clamp(alphaCutoff, 0.0f, 1.0f) * 255.0f);
    // The texel columns are the same on every row: found once, a brush piece stamps at a byte a pixel.
    columns_.resize(static_cast<size_t>(area.Width()));
    for (int x = area.x0; x < area.x1; ++x)
        columns_[static_cast<size_t>(x - area.x0)] = sampler.TexelColumn(x) * 4 + 3;
    for (int y = area.y0; y < area.y1; ++y) {
        uint8_t* row = &alpha_[static_cast<size_t>(y) * width_] + area.x0;
        const uint8_t* texels = sampler.image().Pixel(0, sampler.TexelRow(y));
        for (size_t i = 0; i < columns_.size(); ++i) {
            uint8_t a = texels[columns_[i]];
            if (cutoff > 0) a = a > cutoff ? 255 : 0;
            row[i] = std::max(row[i], a);
        }
    }
}

}  // namespace vel
