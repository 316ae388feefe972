// What a frame need not draw: the part of a drawing that an opaque drawing later in the same frame
// covers is replaced by it whatever was there, so it is left out. Opaque are fills of a solid colour,
// pictures whose every pixel is opaque, and the opaque middle of any other picture (its runs know where
// that is), each drawn untinted in alpha. Whatever of a drawing's place a later one might not replace
// stays drawn, so the frame's pixels are the very pixels drawing everything gives.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SoftFrame.h"
#include "platform/render/Texture.h"

namespace vel {

namespace {

// Covers smaller than this save less than looking for them costs.
constexpr long long kSmallestCover = 64 * 64;
// Pictures whose opaque middle is looked for in one frame.
constexpr int kCoresAFrame = 2;
// A drawing cut into more pieces than this is drawn whole instead.
constexpr size_t kMostPieces = 16;

// The drawn columns [first, last) of `drawn` that read only source columns of the opaque [a0, a1) of
// `source`: a column reads the two source pixels either side of (x + 0.5) * source / drawn - 0.5. A
// source pixel's margin each side, and a drawn pixel's, allow for the scaler's rounding and its edges.
void OpaqueSpan(int a0, int a1, int source, int drawn, bool mirror, int& first, int& last) {
    first = last = 0;
    if (a1 - a0 < 4 || source <= 0 || drawn <= 0) return;
    const double k = static_cast<double>(drawn) / source;
    first = std::max(0, static_cast<int>(std::ceil((a0 + 1.5) * k - 0.5)) + 1);
    last = std::min(drawn, static_cast<int>(std::floor((a1 - 2.5) * k - 0.5)));
    if (first >= last) {
        first = last = 0;
        return;
    }
    if (mirror) {
        const int f = drawn - last;
        last = drawn - first;
        first = f;
    }
}

}  // namespace

void Renderer::Subtract(const PixelRect& hole, std::vector<PixelRect>& pieces) {
    for (size_t p = 0, n = pieces.size(); p < n; ++p) {
        const PixelRect a = pieces[p];
        const PixelRect in = a.Intersect(hole);
        if (in.Empty()) continue;
        // What is left of the piece: the rows above and below the hole, and either side of it.
        pieces[p] = {};
        if (a.y0 < in.y0) pieces.push_back({a.x0, a.y0, a.x1, in.y0});
        if (in.y1 < a.y1) pieces.push_back({a.x0, in.y1, a.x1, a.y1});
        if (a.x0 < in.x0) pieces.push_back({a.x0, in.y0, in.x0, in.y1});
        if (in.x1 < a.x1) pieces.push_back({in.x1, in.y0, a.x1, in.y1});
    }
    std::erase_if(pieces, [](const PixelRect& r) { return r.Empty(); });
}

PixelRect Renderer::CoverOf(const Drawing& d) {
    const Look& l = d.look;
    if (l.tint.a < 1) return {};
    if (l.kind == Look::Kind::Fill) return l.bounds;
    if (l.kind != Look::Kind::Picture || !d.texture || l.bounds.Area() < kSmallestCover) return {};
    Texture& texture = *d.texture;
    const PixelRect from{static_cast<int>(l.src.x), static_cast<int>(l.src.y),
                         static_cast<int>(l.src.x + l.src.w), static_cast<int>(l.src.y + l.src.h)};
    const bool scaled = l.region.Width() != from.Width() || l.region.Height() != from.Height();
    // A picture of the interface drawn small may come from a level of its own, made otherwise.
    if (scaled && l.onInterface) return {};
    PixelRect core{0, 0, texture.width(), texture.height()};
    if (!texture.opaque()) {
        // Finding a picture's opaque middle reads its runs: a few pictures a frame, so that a screen
        // of new pictures (the result stage's characters at a new size) spreads the work over frames.
        const BlitSource& pixels = texture.Pixels();
        if (!pixels.OpaqueCoreFound() && coresLeft_-- <= 0) return {};
        core = pixels.OpaqueCore();
    }
    const PixelRect in = core.Intersect(from);
    if (in.Empty()) return {};
    PixelRect drawn;
    if (!scaled) {
        // Copied pixel for pixel (mirrored as asked).
        drawn = {in.x0 - from.x0, in.y0 - from.y0, in.x1 - from.x0, in.y1 - from.y0};
        if (l.flipX) drawn = {from.Width() - drawn.x1, drawn.y0, from.Width() - drawn.x0, drawn.y1};
        if (l.flipY) drawn = {drawn.x0, from.Height() - drawn.y1, drawn.x1, from.Height() - drawn.y0};
    } else {
        OpaqueSpan(in.x0 - from.x0, in.x1 - from.x0, from.Width(), l.region.Width(), l.flipX, drawn.x0,
                   drawn.x1);
        OpaqueSpan(in.y0 - from.y0, in.y1 - from.y0, from.Height(), l.region.Height(), l.flipY, drawn.y0,
                   drawn.y1);
    }
    return PixelRect{l.region.x0 + drawn.x0, l.region.y0 + drawn.y0, l.region.x0 + drawn.x1,
                     l.region.y0 + drawn.y1}
        .Intersect(l.bounds);
}

void Renderer::FindCovers(size_t begin, size_t end) {
    covers_.clear();
    if (!options_.skipCovered) return;
    coresLeft_ = kCoresAFrame;
    for (size_t i = begin; i < end; ++i) {
        const PixelRect c = CoverOf(drawings_[i]);
        if (c.Area() >= kSmallestCover) covers_.push_back({i, c});
    }
}

void Renderer::PerformUncovered(size_t index, const PixelRect& clip, bool whole) {
    const Drawing& d = drawings_[index];
    const PixelRect screen{0, 0, options_.screenWidth, options_.screenHeight};
    // A clear, and a drawing that replaces the whole screen (which lets a clear under it go), stay
    // whole.
    bool cut = d.look.kind != Look::Kind::Clear;
    pieces_.clear();
    pieces_.push_back(clip);
    for (const Cover& c : covers_) {
        if (!cut) break;
        if (c.index <= index) {
            if (c.index == index && c.rect == screen) cut = false;
            continue;
        }
        Subtract(c.rect, pieces_);
        if (pieces_.size() > kMostPieces) cut = false;
    }
    if (!cut) {
        Perform(d, clip, whole);
        return;
    }
    long long left = 0;
    for (const PixelRect& piece : pieces_) {
        left += piece.Area();
        Perform(d, piece, whole);
        laterPiece_ = true;
    }
    laterPiece_ = false;
    stats_.coveredPixels += clip.Area() - left;
}

}  // namespace vel
