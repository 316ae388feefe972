/*
 * Does whole-pixel rectangle arithmetic with exclusive right and bottom edges, so a width is a
 * plain difference and neighbours can share an edge without overlapping.
 */
#pragma once

// Private to render/: integer pixel rectangles, [x0, x1) × [y0, y1).

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace vel {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(Width()) * Height(); }
    bool operator==(const PixelRect&) const = default;

    // The pixels whose centres a float rectangle covers.
    static PixelRect Covering(Rect r) {
        // Edges are rounded, not the size: x 0.4 with width 1.2 gives [0, 2), and a rectangle
        // starting at 1.6 begins at 2, leaving no gap.
        return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
    }
    PixelRect Intersect(const PixelRect& o) const {
        PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        // Every empty result becomes the zero rectangle, so they compare equal.
        return r.Empty() ? PixelRect{} : r;
    }
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

}  // namespace vel
