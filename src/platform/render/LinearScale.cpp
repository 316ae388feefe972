#include "platform/render/LinearScale.h"

#include <algorithm>
#include <cstring>

#include "platform/render/BlitSource.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {

namespace {

// Where the centre of drawn pixel `i` (of `drawn`) falls in a source of `size` pixels, 16.16 fixed
// point, held to the first and last pixel centres.
int64_t SourcePosition(int i, int size, int drawn) {
    const int64_t pos = ((2 * static_cast<int64_t>(i) + 1) * size << 16) / (2 * static_cast<int64_t>(drawn)) -
                        (int64_t{1} << 15);
    return std::clamp<int64_t>(pos, 0, static_cast<int64_t>(size - 1) << 16);
}

// A weight 0..255 in all four 16-bit lanes.
inline uint64_t Lanes(uint32_t w) {
    return uint64_t{w} * 0x0001000100010001u;
}

// ARGB as four 16-bit lanes, 0x00AA00RR00GG00BB: a byte to a lane, in the order the bytes lie in memory.
inline uint64_t Spread(uint32_t p) {
    uint64_t x = p;
    x = (x | x << 16) & 0x0000FFFF0000FFFFu;
    return (x | x << 8) & 0x00FF00FF00FF00FFu;
}

// Per lane a + (b - a) × w / 256, rounded; a and b hold one channel a lane, w is 0..255. No lane
// overflows: 255 × 256 + 128 < 65536.
inline uint64_t MixLanes(uint64_t a, uint64_t b, uint32_t w) {
    uint64_t out = 0;
    for (int shift = 0; shift < 64; shift += 16) {
        const uint64_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        out |= ((x * (256 - w) + y * w + 0x80) >> 8) << shift;
    }
    return out;
}

inline uint32_t Pack(uint64_t lanes) {
    return static_cast<uint32_t>((lanes & 0xFF) | (lanes >> 8 & 0xFF00) | (lanes >> 16 & 0xFF0000) |
                                 (lanes >> 24 & 0xFF000000u));
}

#if defined(__SSE2__)
inline __m128i MixLanes(__m128i a, __m128i b, __m128i w) {
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), w);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, inv), _mm_mullo_epi16(b, w));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(0x80)), 8);
}
inline __m128i Load(const uint64_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Two ARGB pixels side by side.
inline __m128i Load64(const uint32_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}
#endif

// The blend of two rows scaled across, into ARGB.
void Down(const uint64_t* top, const uint64_t* bottom, uint32_t wy, uint32_t* out, int first, int last) {
    int j = first;
#if defined(__SSE2__)
    const __m128i w = _mm_set1_epi16(static_cast<short>(wy));
    for (; j + 4 <= last; j += 4) {
        const __m128i lo = MixLanes(Load(top + j), Load(bottom + j), w);
        const __m128i hi = MixLanes(Load(top + j + 2), Load(bottom + j + 2), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; j < last; ++j) out[j] = Pack(MixLanes(top[j], bottom[j], wy));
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
    lanes_.resize(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j) {
        const int x = part.x0 + j;
        const int64_t pos = SourcePosition(mirrorX ? drawW - 1 - x : x, src.width, drawW);
        const int x0 = static_cast<int>(pos >> 16);
        const uint32_t weight = static_cast<uint32_t>((pos >> 8) & 0xFF);
        columns_[j] = {x0, std::min(x0 + 1, src.width - 1), weight};
        lanes_[j] = Lanes(weight);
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
    uint64_t* px = row.px.data();
    const Column* columns = columns_.data();
    int j = j0;
#if defined(__SSE2__)
    // Two result pixels a register, a channel a 16-bit lane.
    const __m128i zero = _mm_setzero_si128();
    const uint64_t* lanes = lanes_.data();
    for (; j + 2 <= j1; j += 2) {
        const Column& c0 = columns[j];
        const Column& c1 = columns[j + 1];
        const __m128i w = Load(lanes + j);
        __m128i a, b;
        if (c0.x1 == c0.x0 + 1 && c1.x1 == c1.x0 + 1) {
            // Each pixel's two source pixels lie side by side: one load for both.
            const __m128i both = _mm_unpacklo_epi32(Load64(in + c0.x0), Load64(in + c1.x0));
            a = _mm_unpacklo_epi8(both, zero);
            b = _mm_unpackhi_epi8(both, zero);
        } else {
            a = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(in[c0.x0])),
                                                     _mm_cvtsi32_si128(static_cast<int>(in[c1.x0]))),
                                  zero);
            b = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(in[c0.x1])),
                                                     _mm_cvtsi32_si128(static_cast<int>(in[c1.x1]))),
                                  zero);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + j), MixLanes(a, b, w));
    }
#endif
    for (; j < j1; ++j) {
        const Column& c = columns[j];
        px[j] = MixLanes(Spread(in[c.x0]), Spread(in[c.x1]), c.w);
    }
}

// Scaling across first and then down, keeping the last two rows scaled across: a picture enlarged k
// times uses each source row for about k rows of the result, and the step down is a plain blend of
// two rows, four pixels at a time.
void LinearScale::Across(int y, AcrossRow& row, int j0, int j1) {
    const uint32_t* in = src_.pixels + static_cast<size_t>(y) * src_.pitch;
    if (row.source != y) {
        row.source = y;
        row.px.resize(columns_.size());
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
    Down(top->px.data(), bottom->px.data(), wy, out, first, last);
}

}  // namespace vel
