#include "platform/render/LinearScale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/render/BlitSource.h"
#include "platform/render/WideVectors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86-64 the widest loops use AVX2 where the processor has it (chosen once, at run time); they do
// the very arithmetic of the SSE2 loops, eight 16-bit lanes more at a time.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VEL_AVX2 1
#define VEL_AVX2_FN __attribute__((target("avx2")))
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

// ARGB as four 16-bit lanes, 0x00AA00RR00GG00BB: a byte to a lane, in the order the bytes lie in memory.
inline uint64_t Spread(uint32_t p) {
    uint64_t x = p;
    x = (x | x << 16) & 0x0000FFFF0000FFFFu;
    return (x | x << 8) & 0x00FF00FF00FF00FFu;
}

// Per lane a + (b - a) × w / 256, rounded; a and b hold one channel a lane, w is 0..256. No lane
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

// The vector loops mix ARGB pixels as they lie, without spreading their bytes: each 16-bit lane holds
// two channels, the low one (blue, red) and the high one (green, alpha), mixed apart as
//     a × 256 + (b - a) × w + 128, shifted down by 8,
// which is a × (256 - w) + b × w + 128 rearranged: its true value lies in [0, 65535], so the lane's
// arithmetic modulo 65536 gives it exactly, though (b - a) × w alone may not fit. `w` is the weight in
// both lanes of each pixel.
#if defined(__SSE2__)
inline __m128i MixBytes(__m128i a, __m128i b, __m128i w) {
    const __m128i low = _mm_set1_epi16(0x00FF), half = _mm_set1_epi16(0x80);
    const __m128i lo =
        _mm_add_epi16(_mm_slli_epi16(a, 8),
                      _mm_mullo_epi16(_mm_sub_epi16(_mm_and_si128(b, low), _mm_and_si128(a, low)), w));
    const __m128i hi =
        _mm_add_epi16(_mm_andnot_si128(low, a),
                      _mm_mullo_epi16(_mm_sub_epi16(_mm_srli_epi16(b, 8), _mm_srli_epi16(a, 8)), w));
    return _mm_or_si128(_mm_srli_epi16(_mm_add_epi16(lo, half), 8),
                        _mm_andnot_si128(low, _mm_add_epi16(hi, half)));
}
inline __m128i Load128(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
// Two ARGB pixels side by side.
inline __m128i Load64(const uint32_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}
#endif

#if defined(VEL_AVX2)
// With AVX2 the same in fewer steps: a + (b - a) × w / 256, rounded, is a + pmulhrsw((b - a) << 7, w),
// which rounds (x × w + 2^14) >> 15 just as the sum above is rounded; (b - a) << 7 fits a signed lane.
// Each channel's result lies in [0, 255], so adding the low and the high channel's change to the
// lane as it was carries nothing across.
VEL_AVX2_FN inline __m256i MixBytes(__m256i a, __m256i b, __m256i w) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i lo =
        _mm256_slli_epi16(_mm256_sub_epi16(_mm256_and_si256(b, low), _mm256_and_si256(a, low)), 7);
    const __m256i hi =
        _mm256_slli_epi16(_mm256_sub_epi16(_mm256_srli_epi16(b, 8), _mm256_srli_epi16(a, 8)), 7);
    return _mm256_add_epi16(_mm256_add_epi16(a, _mm256_mulhrs_epi16(lo, w)),
                            _mm256_slli_epi16(_mm256_mulhrs_epi16(hi, w), 8));
}

VEL_AVX2_FN inline __m256i Load256(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// Two rows blended down eight pixels at a time; returns where it stopped (fewer than eight left).
VEL_AVX2_FN int DownWide(const uint32_t* top, const uint32_t* bottom, uint32_t wy, uint32_t* out, int j,
                         int last) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(wy));
    for (; j + 8 <= last; j += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j),
                            MixBytes(Load256(top + j), Load256(bottom + j), w));
    return j;
}
#endif

// The blend of two ARGB rows, pixels [first, last).
void Down(const uint32_t* top, const uint32_t* bottom, uint32_t wy, uint32_t* out, int first, int last) {
    int j = first;
#if defined(VEL_AVX2)
    if (last - j >= 8 && UseAvx2()) j = DownWide(top, bottom, wy, out, j, last);
#endif
#if defined(__SSE2__)
    const __m128i w = _mm_set1_epi16(static_cast<short>(wy));
    for (; j + 4 <= last; j += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                         MixBytes(Load128(top + j), Load128(bottom + j), w));
#endif
    for (; j < last; ++j) out[j] = Pack(MixLanes(Spread(top[j]), Spread(bottom[j]), wy));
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
    reached_[0].y = reached_[1].y = -1;
    const int w = part.Width();
    columns_.clear();
    if (w <= 0 || part.Height() <= 0 || src.width <= 0 || src.height <= 0 || drawW <= 0 || drawH <= 0) return;
    columns_.resize(static_cast<size_t>(w));
    pairs_.resize(static_cast<size_t>(w));
    weights_.resize(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j) {
        const int x = part.x0 + j;
        const int64_t pos = SourcePosition(mirrorX ? drawW - 1 - x : x, src.width, drawW);
        const int x0 = static_cast<int>(pos >> 16);
        const uint32_t weight = static_cast<uint32_t>((pos >> 8) & 0xFF);
        columns_[j] = {x0, std::min(x0 + 1, src.width - 1), weight};
        // A column on the last source pixel reads it as the right one of the last two, at full weight.
        const bool last = x0 == src.width - 1 && x0 > 0;
        pairs_[j] = last ? x0 - 1 : x0;
        weights_[j] = (last ? 256 : weight) * 0x00010001u;
    }
    // Eight result columns read their pixels from one load where they lie that close, as they do in a
    // picture drawn at least as wide as it is.
    near_ = true;
    for (int j = 0; j + 7 < w && near_; ++j) near_ = std::abs(pairs_[j + 7] - pairs_[j]) <= 7;
    if (!src.runs) return;
    // Source columns only rise (or, mirrored, fall) along the part: counting the result columns on
    // either side of each source column once answers every row's reach without a search.
    const int lo = std::min(columns_.front().x0, columns_.back().x0);
    const int hi = std::max(columns_.front().x1, columns_.back().x1);
    reachBase_ = lo;
    leftBefore_.assign(static_cast<size_t>(hi - lo + 2), 0);
    rightBefore_.assign(static_cast<size_t>(hi - lo + 2), 0);
    for (const Column& c : columns_) {
        ++leftBefore_[c.x0 - lo + 1];
        ++rightBefore_[c.x1 - lo + 1];
    }
    for (size_t k = 1; k < leftBefore_.size(); ++k) {
        leftBefore_[k] += leftBefore_[k - 1];
        rightBefore_[k] += rightBefore_[k - 1];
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
    // A result column is reached when either of its source columns is in [first, last).
    const int top = static_cast<int>(leftBefore_.size()) - 1;
    auto before = [&](const std::vector<int>& counts, int x) {
        return counts[static_cast<size_t>(std::clamp(x - reachBase_, 0, top))];
    };
    if (!mirrorX_) {
        j0 = before(rightBefore_, first);
        j1 = before(leftBefore_, last);
    } else {
        j0 = w - before(leftBefore_, last);
        j1 = w - before(rightBefore_, first);
    }
    if (j0 >= j1) j0 = j1 = 0;
}

int LinearScale::AcrossWide(const uint32_t* in, uint32_t* out, int j, int j1) const {
#if defined(VEL_AVX2)
    if (j1 - j >= 8 && src_.width >= 2 && UseAvx2()) return AcrossEights(in, out, j, j1);
#else
    (void)in;
    (void)out;
    (void)j1;
#endif
    return j;
}

#if defined(VEL_AVX2)
VEL_AVX2_FN int LinearScale::AcrossEights(const uint32_t* in, uint32_t* out, int j, int j1) const {
    const int* pairs = pairs_.data();
    const uint32_t* weights = weights_.data();
    const int width = src_.width;
    for (; j + 8 <= j1; j += 8) {
        // The eight columns' left and right source pixels, in order.
        __m256i left, right;
        const int base = std::min(pairs[j], pairs[j + 7]);
        if (near_ && base + 9 <= width) {
            // Enlarged: the left ones among eight source pixels, the right ones among the next eight.
            const __m256i at = _mm256_sub_epi32(Load256(pairs + j), _mm256_set1_epi32(base));
            left = _mm256_permutevar8x32_epi32(Load256(in + base), at);
            right = _mm256_permutevar8x32_epi32(Load256(in + base + 1), at);
        } else {
            // Each column's two source pixels in one load: l0 l1 r0 r1 and so on, then the left
            // ones and the right ones put together.
            const __m128i c01 = _mm_unpacklo_epi32(Load64(in + pairs[j]), Load64(in + pairs[j + 1]));
            const __m128i c23 = _mm_unpacklo_epi32(Load64(in + pairs[j + 2]), Load64(in + pairs[j + 3]));
            const __m128i c45 = _mm_unpacklo_epi32(Load64(in + pairs[j + 4]), Load64(in + pairs[j + 5]));
            const __m128i c67 = _mm_unpacklo_epi32(Load64(in + pairs[j + 6]), Load64(in + pairs[j + 7]));
            const __m256i a = _mm256_inserti128_si256(_mm256_castsi128_si256(c01), c45, 1);
            const __m256i b = _mm256_inserti128_si256(_mm256_castsi128_si256(c23), c67, 1);
            left = _mm256_unpacklo_epi64(a, b);
            right = _mm256_unpackhi_epi64(a, b);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), MixBytes(left, right, Load256(weights + j)));
    }
    return j;
}
#endif

void LinearScale::AcrossSpan(const uint32_t* in, uint32_t* out, int j0, int j1) const {
    int j = AcrossWide(in, out, j0, j1);
#if defined(__SSE2__)
    // Four result pixels a register; each pixel's two source pixels lie side by side, read in one load.
    if (src_.width >= 2) {
        const int* pairs = pairs_.data();
        for (; j + 4 <= j1; j += 4) {
            const __m128i c01 = _mm_unpacklo_epi32(Load64(in + pairs[j]), Load64(in + pairs[j + 1]));
            const __m128i c23 = _mm_unpacklo_epi32(Load64(in + pairs[j + 2]), Load64(in + pairs[j + 3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                             MixBytes(_mm_unpacklo_epi64(c01, c23), _mm_unpackhi_epi64(c01, c23),
                                      Load128(weights_.data() + j)));
        }
    }
#endif
    const Column* columns = columns_.data();
    for (; j < j1; ++j) {
        const Column& c = columns[j];
        out[j] = Pack(MixLanes(Spread(in[c.x0]), Spread(in[c.x1]), c.w));
    }
}

// Scaling across first and then down, keeping the last two rows scaled across: a picture enlarged k
// times uses each source row for about k rows of the result, and the step down is a plain blend of
// two rows.
void LinearScale::Across(int y, AcrossRow& row, int j0, int j1) {
    const uint32_t* in = src_.pixels + static_cast<size_t>(y) * src_.pitch;
    if (row.source != y) {
        row.source = y;
        row.px.resize(columns_.size());
        row.j0 = row.j1 = 0;
    }
    uint32_t* out = row.px.data();
    if (j0 >= j1) return;
    if (row.j0 >= row.j1) {
        AcrossSpan(in, out, j0, j1);
        row.j0 = j0;
        row.j1 = j1;
        return;
    }
    if (j0 < row.j0) AcrossSpan(in, out, j0, row.j0);
    if (j1 > row.j1) AcrossSpan(in, out, row.j1, j1);
    row.j0 = std::min(row.j0, j0);
    row.j1 = std::max(row.j1, j1);
}

void LinearScale::ReachOf(int y, int keep, int& j0, int& j1) {
    for (const Reached& r : reached_) {
        if (r.y == y) {
            j0 = r.j0;
            j1 = r.j1;
            return;
        }
    }
    Reach(y, j0, j1);
    reached_[reached_[0].y == keep ? 1 : 0] = {y, j0, j1};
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
    ReachOf(y0, y1, a0, a1);
    ReachOf(y1, y0, b0, b1);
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
