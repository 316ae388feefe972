#include "platform/render/LinearScale.h"

#include <algorithm>
#include <cstring>

#include "platform/render/BlitSource.h"

namespace vel {

namespace {

// Where the centre of drawn pixel `i` (of `drawn`) falls in a source of `size` pixels, 16.16 fixed
// point, held to the first and last pixel centres.
int64_t SourcePosition(int i, int size, int drawn) {
    const int64_t pos = ((2 * static_cast<int64_t>(i) + 1) * size << 16) / (2 * static_cast<int64_t>(drawn)) -
                        (int64_t{1} << 15);
    return std::clamp<int64_t>(pos, 0, static_cast<int64_t>(size - 1) << 16);
}

// Two channels at once, one in each 16-bit half (0x00XX00YY): a + (b - a) × w / 256, rounded.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    return ((a * (256 - w) + b * w + 0x00800080u) >> 8) & 0x00FF00FFu;
}

// ARGB as 0x00AA00GG00RR00BB: blue and red in the low half, green and alpha in the high one.
inline uint64_t Spread(uint32_t p) {
    const uint64_t x = p;
    return (x | x << 24) & 0x00FF00FF00FF00FFu;
}

// The blend of two rows scaled across, into ARGB; kept apart from the bookkeeping so that it compiles
// to vector code.
void Down(const uint32_t* __restrict rb0, const uint32_t* __restrict ag0, const uint32_t* __restrict rb1,
          const uint32_t* __restrict ag1, uint32_t wy, uint32_t* __restrict out, int first, int last) {
    for (int j = first; j < last; ++j) out[j] = Mix(ag0[j], ag1[j], wy) << 8 | Mix(rb0[j], rb1[j], wy);
}

}  // namespace

void LinearScale::Scale(const Source& src, int drawW, int drawH, const PixelRect& part, bool mirrorX,
                        bool mirrorY, uint32_t* out) {
    Begin(src, drawW, drawH, part, mirrorX, mirrorY);
    const int w = part.Width();
    for (int i = 0; i < part.Height(); ++i) {
        uint32_t* row = out + static_cast<size_t>(i) * w;
        int first = 0, last = 0;
        Row(i, row, first, last);
        if (first >= last) first = last = w;
        std::memset(row, 0, static_cast<size_t>(first) * 4);
        std::memset(row + last, 0, static_cast<size_t>(w - last) * 4);
    }
}

void LinearScale::Begin(const Source& src, int drawW, int drawH, const PixelRect& part, bool mirrorX,
                        bool mirrorY) {
    src_ = src;
    drawH_ = drawH;
    partY0_ = part.y0;
    mirrorX_ = mirrorX;
    mirrorY_ = mirrorY;
    rows_[0].source = rows_[1].source = -1;
    const int w = part.Width();
    columns_.clear();
    if (w <= 0 || part.Height() <= 0 || src.width <= 0 || src.height <= 0 || drawW <= 0 || drawH <= 0) return;
    columns_.resize(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j) {
        const int x = part.x0 + j;
        const int64_t pos = SourcePosition(mirrorX ? drawW - 1 - x : x, src.width, drawW);
        const int x0 = static_cast<int>(pos >> 16);
        columns_[j] = {x0, std::min(x0 + 1, src.width - 1), static_cast<uint32_t>((pos >> 8) & 0xFF)};
    }
}

void LinearScale::Reach(int y, int& j0, int& j1) const {
    const int w = static_cast<int>(columns_.size());
    j0 = 0;
    j1 = w;
    if (!src_.runs) return;
    const int row = src_.y + y;
    const BlitSource::Run* begin = src_.runs->RunsBegin(row);
    const BlitSource::Run* end = src_.runs->RunsEnd(row);
    // The source columns holding anything, within the source rectangle.
    const int first = std::max(begin == end ? 0 : begin->x0 - src_.x, 0);
    const int last = std::min(begin == end ? 0 : (end - 1)->x1 - src_.x, src_.width);
    if (first >= last) {
        j0 = j1 = 0;
        return;
    }
    // A result column is reached when either of its source columns is in [first, last). Source
    // columns rise along the row, or fall when mirrored.
    auto lo = columns_.begin(), hi = columns_.end();
    if (!mirrorX_) {
        j0 = static_cast<int>(std::partition_point(lo, hi, [&](const Column& c) { return c.x1 < first; }) -
                              lo);
        j1 =
            static_cast<int>(std::partition_point(lo, hi, [&](const Column& c) { return c.x0 < last; }) - lo);
    } else {
        j0 = static_cast<int>(std::partition_point(lo, hi, [&](const Column& c) { return c.x0 >= last; }) -
                              lo);
        j1 = static_cast<int>(std::partition_point(lo, hi, [&](const Column& c) { return c.x1 >= first; }) -
                              lo);
    }
    if (j0 >= j1) j0 = j1 = 0;
}

void LinearScale::AcrossSpan(const uint32_t* in, AcrossRow& row, int j0, int j1) {
    uint32_t* rb = row.rb.data();
    uint32_t* ag = row.ag.data();
    const Column* columns = columns_.data();
    for (int j = j0; j < j1; ++j) {
        const Column c = columns[j];
        // All four channels at once, one in each 16-bit quarter of a 64-bit word.
        const uint64_t a = Spread(in[c.x0]), b = Spread(in[c.x1]);
        const uint64_t m = ((a * (256 - c.w) + b * c.w + 0x0080008000800080u) >> 8) & 0x00FF00FF00FF00FFu;
        rb[j] = static_cast<uint32_t>(m);
        ag[j] = static_cast<uint32_t>(m >> 32);
    }
}

// Scaling across first and then down, keeping the last two rows scaled across: a picture enlarged k
// times uses each source row for about k rows of the result, and the step down is a plain blend of
// two rows that the compiler turns into vector code.
void LinearScale::Across(int y, AcrossRow& row, int j0, int j1) {
    const uint32_t* in = src_.pixels + static_cast<size_t>(y) * src_.pitch;
    if (row.source != y) {
        row.source = y;
        row.rb.resize(columns_.size());
        row.ag.resize(columns_.size());
        AcrossSpan(in, row, j0, j1);
        row.j0 = j0;
        row.j1 = j1;
        return;
    }
    if (j0 >= j1) return;
    if (row.j0 >= row.j1) {
        AcrossSpan(in, row, j0, j1);
        row.j0 = j0;
        row.j1 = j1;
        return;
    }
    if (j0 < row.j0) AcrossSpan(in, row, j0, row.j0);
    if (j1 > row.j1) AcrossSpan(in, row, row.j1, j1);
    row.j0 = std::min(row.j0, j0);
    row.j1 = std::max(row.j1, j1);
}

void LinearScale::Row(int i, uint32_t* out, int& first, int& last) {
    first = last = 0;
    if (columns_.empty()) return;
    const int y = partY0_ + i;
    const int64_t pos = SourcePosition(mirrorY_ ? drawH_ - 1 - y : y, src_.height, drawH_);
    const int y0 = static_cast<int>(pos >> 16);
    const int y1 = std::min(y0 + 1, src_.height - 1);
    const uint32_t wy = static_cast<uint32_t>((pos >> 8) & 0xFF);
    int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    Reach(y0, a0, a1);
    Reach(y1, b0, b1);
    if (a0 >= a1 && b0 >= b1) return;
    first = a0 < a1 && b0 < b1 ? std::min(a0, b0) : a0 < a1 ? a0 : b0;
    last = a0 < a1 && b0 < b1 ? std::max(a1, b1) : a0 < a1 ? a1 : b1;
    // Rows kept from the row before are used again; a new row goes where it overwrites neither.
    AcrossRow* top = rows_[0].source == y0 ? &rows_[0] : rows_[1].source == y0 ? &rows_[1] : nullptr;
    AcrossRow* bottom = rows_[0].source == y1 ? &rows_[0] : rows_[1].source == y1 ? &rows_[1] : nullptr;
    if (!top) top = bottom == &rows_[0] ? &rows_[1] : &rows_[0];
    if (y1 == y0) bottom = top;
    if (!bottom) bottom = top == &rows_[0] ? &rows_[1] : &rows_[0];
    Across(y0, *top, first, last);
    Across(y1, *bottom, first, last);
    Down(top->rb.data(), top->ag.data(), bottom->rb.data(), bottom->ag.data(), wy, out, first, last);
}

}  // namespace vel
