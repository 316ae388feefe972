// A frame drawn again in parts keeps the still drawings at its bottom composed: the drawings from the
// first on that are as they were in the frame before (the backdrop and the stage under the result
// stage's characters) are drawn once into a screen of their own, a tile at a time as areas ask for
// them, and an area drawn again copies them from there, a row at a time, before the drawings over
// them. The first of them replaces whatever it covers over the whole screen (a clear or an opaque
// backdrop), so what they give an area never depends on what was there: the very pixels drawing them
// there would give.

#include <algorithm>
#include <cstring>

#include "platform/render/Renderer.h"
#include "platform/render/SoftFrame.h"
#include "platform/render/Texture.h"

namespace vel {

namespace {

constexpr int kTile = 64;  // the kept composition is made a square of this many pixels at a time

}  // namespace

size_t Renderer::StillUnder() {
    if (!options_.keepUnder || drawings_.empty() || last_.empty()) return 0;
    const Drawing& first = drawings_[0];
    const PixelRect screen{0, 0, options_.screenWidth, options_.screenHeight};
    const bool replaces =
        first.look.kind == Look::Kind::Clear ||
        (first.look.kind == Look::Kind::Picture && !first.look.onInterface && first.look.bounds == screen &&
         first.look.tint.a >= 1 && first.texture && first.texture->opaque());
    if (!replaces || (underFailed_ && first.look == underFailedLook_)) return 0;
    size_t still = 0;
    const size_t n = std::min(drawings_.size(), last_.size());
    while (still < n && drawings_[still].look == last_[still]) ++still;
    // The composition kept serves while its drawings stay as they were; a new one is begun when they
    // changed (the tiles made again as areas ask for them).
    const size_t kept = underLooks_.size();
    bool same = kept > 0 && kept <= still;
    for (size_t i = 0; same && i < kept; ++i) same = drawings_[i].look == underLooks_[i];
    if (same) return kept;
    underLooks_.clear();
    if (still == 0) return 0;
    for (size_t i = 0; i < still; ++i) underLooks_.push_back(drawings_[i].look);
    const size_t w = static_cast<size_t>(options_.screenWidth),
                 h = static_cast<size_t>(options_.screenHeight);
    if (underPixels_.size() != w * h) {
        underPixels_.assign(w * h, 0);
        underFrame_ = std::make_unique<SoftFrame>(underPixels_.data(), options_.screenWidth,
                                                  options_.screenHeight, options_.screenWidth);
    }
    underTiles_.assign(((w + kTile - 1) / kTile) * ((h + kTile - 1) / kTile), 0);
    return still;
}

bool Renderer::CopyUnder(size_t under, const PixelRect& part) {
    const int across = (options_.screenWidth + kTile - 1) / kTile;
    const int tx0 = part.x0 / kTile, tx1 = (part.x1 + kTile - 1) / kTile;
    const int ty0 = part.y0 / kTile, ty1 = (part.y1 + kTile - 1) / kTile;
    // The tiles the area needs that are not made yet, as one rectangle.
    PixelRect missing;
    for (int ty = ty0; ty < ty1; ++ty)
        for (int tx = tx0; tx < tx1; ++tx)
            if (!underTiles_[static_cast<size_t>(ty) * across + tx])
                missing = missing.Union({tx, ty, tx + 1, ty + 1});
    if (!missing.Empty()) {
        const PixelRect area =
            PixelRect{missing.x0 * kTile, missing.y0 * kTile, missing.x1 * kTile, missing.y1 * kTile}
                .Intersect({0, 0, options_.screenWidth, options_.screenHeight});
        const int sdlBefore = stats_.sdlDraws;
        std::swap(own_, underFrame_);
        for (size_t i = 0; i < under; ++i) {
            const Drawing& d = drawings_[i];
            const PixelRect clip = d.look.clipPx.Intersect(area);
            if (!clip.Empty() && !d.look.bounds.Intersect(area).Empty()) Perform(d, clip, false);
        }
        std::swap(own_, underFrame_);
        // A drawing SDL drew went to the screen, not to the composition: it is not kept.
        if (stats_.sdlDraws > sdlBefore) {
            underFailed_ = true;
            underFailedLook_ = drawings_[0].look;
            underLooks_.clear();
            return false;
        }
        for (int ty = missing.y0; ty < missing.y1; ++ty)
            for (int tx = missing.x0; tx < missing.x1; ++tx)
                underTiles_[static_cast<size_t>(ty) * across + tx] = 1;
    }
    BeforeOwnDraw();
    own_->SetClip(part);
    own_->BeginReplacing(part);
    const size_t bytes = static_cast<size_t>(part.Width()) * 4;
    for (int y = part.y0; y < part.y1; ++y)
        std::memcpy(own_->Pixel(part.x0, y),
                    &underPixels_[static_cast<size_t>(y) * options_.screenWidth + part.x0], bytes);
    stats_.underPixels += part.Area();
    return true;
}

}  // namespace vel
