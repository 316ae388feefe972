#include "platform/render/SoftBlit.h"

#include <algorithm>
#include <cstring>

#include "platform/render/WideVectors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86-64 the loops take eight pixels at a time with AVX2 where the processor has it (chosen once,
// at run time), in the very arithmetic of the SSE2 loops.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VEL_AVX2 1
#endif

namespace vel {

namespace {

// x / 255 for 0 <= x <= 65535, exactly.
inline uint32_t Div255(uint32_t x) {
    return (x * 0x8081u) >> 23;
}

// A pixel at a time: the loops without SSE2, and the last few pixels of the wide loops.
inline uint32_t Channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFFu;
}

// Shifting by 8 divides by 256, so 200 at alpha 128 over 100 gives 100 + 49 = 149. The early
// returns are needed for exact results: without them a frame value of 255 under a transparent
// pixel, or a source value of 255 in an opaque one, would come out as 254.
inline uint32_t BlendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t inv = 255 - a;
    uint32_t out = ((255 * a) >> 8) + ((Channel(d, 24) * inv) >> 8);
    for (int shift = 16; shift >= 0; shift -= 8)
        out = out << 8 | (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * inv) >> 8));
    return out;
}

inline uint32_t BlendTintedOne(uint32_t s, uint32_t d, BlitTint t) {
    const uint32_t a = Div255(Channel(s, 24) * t.a);
    if (a == 0) return d;  // what the sums below give then
    const uint32_t inv = 255 - a;
    const uint32_t r = Div255(Div255(Channel(s, 16) * t.r) * a) + Div255(Channel(d, 16) * inv);
    const uint32_t g = Div255(Div255(Channel(s, 8) * t.g) * a) + Div255(Channel(d, 8) * inv);
    const uint32_t b = Div255(Div255(Channel(s, 0) * t.b) * a) + Div255(Channel(d, 0) * inv);
    const uint32_t outA = a + Div255(Channel(d, 24) * inv);
    return outA << 24 | r << 16 | g << 8 | b;
}

// Colours are not multiplied by alpha here, so the result can still be blended later as an
// ordinary picture.
inline uint32_t CopyTintedOne(uint32_t s, BlitTint t) {
    return Div255(Channel(s, 24) * t.a) << 24 | Div255(Channel(s, 16) * t.r) << 16 |
           Div255(Channel(s, 8) * t.g) << 8 | Div255(Channel(s, 0) * t.b);
}

inline uint32_t BlendFillOne(uint32_t d, uint32_t inv, uint32_t add) {
    return (Div255(Channel(d, 24) * inv) << 24 | Div255(Channel(d, 16) * inv) << 16 |
            Div255(Channel(d, 8) * inv) << 8 | Div255(Channel(d, 0) * inv)) +
           add;
}

#if defined(__SSE2__)

// Per 16-bit lane, x / 255 for x <= 65535.
inline __m128i Div255x8(__m128i x) {
    // The high half of the product is a shift by 16, and 7 more make the 23 of Div255. The
    // multiply must be the unsigned one, as 0x8081 is negative when read as a short.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Each pixel's alpha in all four of its 16-bit lanes (two pixels per register).
inline __m128i SpreadAlpha(__m128i px16) {
    // Widened pixels lie as blue, green, red, alpha from the lowest lane up, so alpha is lane 3 of
    // each half.
    const __m128i lo = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(lo, _MM_SHUFFLE(3, 3, 3, 3));
}

// Runs `four`, which works on four pixels, over n pixels, and `one` over the last few (a picture's
// soft edge is runs of a pixel or two, where a pixel at a time is the quicker).
template <class Four, class One>
inline void InFours(uint32_t* dst, const uint32_t* src, int n, Four four, One one) {
    int i = 0;
    for (; i + 4 <= n; i += 4) four(dst + i, src + i);
    for (; i < n; ++i) dst[i] = one(dst[i], src ? src[i] : 0);
}

#endif

#if defined(VEL_AVX2)
// SoftBlit::Blend eight pixels at a time; returns how many it blended (all but the last few). The
// pixels stay packed: each 16-bit lane holds two channels, the low one (blue, red) taken by a mask and
// the high one (green, alpha) by a shift, each multiplied apart in the SSE2 loop's arithmetic.
__attribute__((target("avx2"))) int BlendEights(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Each pixel's alpha byte into both of its 16-bit lanes.
    const __m256i spread = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1,
                                            3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_and_si256(s, alphaMask);
        const __m256i none = _mm256_cmpeq_epi32(a, zero);
        const __m256i all = _mm256_cmpeq_epi32(a, alphaMask);
        if (_mm256_movemask_epi8(none) == -1) continue;
        if (_mm256_movemask_epi8(all) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i alpha = _mm256_shuffle_epi8(s, spread);
        const __m256i inv = _mm256_sub_epi16(full, alpha);
        // The alpha lane is multiplied by 255 rather than by the alpha.
        const __m256i mulHigh = _mm256_blend_epi16(alpha, full, 0xAA);
        const __m256i lo =
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, low), alpha), 8),
                             _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, low), inv), 8));
        const __m256i hi =
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), mulHigh), 8),
                             _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inv), 8));
        const __m256i out = _mm256_or_si256(lo, _mm256_slli_epi16(hi, 8));
        // Transparent pixels keep the frame's, opaque ones are the source's.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_blendv_epi8(_mm256_blendv_epi8(out, d, none), s, all));
    }
    return i;
}

// SoftBlit::Fill 32 pixels a step; returns how many it filled.
__attribute__((target("avx2"))) int FillEights(uint32_t* dst, int n, uint32_t argb) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(argb));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        auto* p = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(p, v);
        _mm256_storeu_si256(p + 1, v);
        _mm256_storeu_si256(p + 2, v);
        _mm256_storeu_si256(p + 3, v);
    }
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
    return i;
}

// Runs a wide loop over the pixels, where the processor has AVX2, and moves past what it did.
template <class Loop>
inline void Wide(uint32_t*& dst, const uint32_t*& src, int& n, Loop loop) {
    if (n < 8 || !UseAvx2()) return;
    const int done = loop(dst, src, n);
    dst += done;
    src += done;
    n -= done;
}

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// SoftBlit::CopyTinted eight pixels at a time; returns how many it copied.
__attribute__((target("avx2"))) int CopyTintedEights(uint32_t* dst, const uint32_t* src, int n, BlitTint t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tint =
        _mm256_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), tint));
        const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), tint));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// SoftBlit::BlendTinted eight pixels at a time; returns how many it blended. Packed as in BlendEights:
// the tint, then premultiplied alpha, each step dividing by 255 in the SSE2 loop's arithmetic.
__attribute__((target("avx2"))) int BlendTintedEights(uint32_t* dst, const uint32_t* src, int n, BlitTint t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i tintLow = _mm256_set1_epi32(static_cast<int>(uint32_t{t.b} | uint32_t{t.r} << 16));
    const __m256i tintHigh = _mm256_set1_epi32(static_cast<int>(uint32_t{t.g} | uint32_t{t.a} << 16));
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // The tinted alpha (the upper lane of the high channels) into both 16-bit lanes of its pixel.
    const __m256i spread = _mm256_setr_epi8(2, -1, 2, -1, 6, -1, 6, -1, 10, -1, 10, -1, 14, -1, 14, -1, 2, -1,
                                            2, -1, 6, -1, 6, -1, 10, -1, 10, -1, 14, -1, 14, -1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), zero)) == -1) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_and_si256(s, low), tintLow));  // blue, red
        const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), tintHigh));  // green, alpha
        const __m256i alpha = _mm256_shuffle_epi8(hi, spread);
        const __m256i inv = _mm256_sub_epi16(full, alpha);
        // Premultiplied: colours times alpha; the alpha lane itself times 255, which keeps it.
        const __m256i mulHigh = _mm256_blend_epi16(alpha, full, 0xAA);
        const __m256i outLo = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(lo, alpha)),
                                               Div255x16(_mm256_mullo_epi16(_mm256_and_si256(d, low), inv)));
        const __m256i outHi = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(hi, mulHigh)),
                                               Div255x16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inv)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_or_si256(outLo, _mm256_slli_epi16(outHi, 8)));
    }
    return i;
}
#endif

}  // namespace

void SoftBlit::Copy(uint32_t* dst, const uint32_t* src, int n) {
    // The rows must not overlap, as memcpy requires.
    if (n > 0) std::memcpy(dst, src, static_cast<size_t>(n) * 4);
}

void SoftBlit::Fill(uint32_t* dst, int n, uint32_t argb) {
    if (n <= 0) return;
    // A colour of four equal bytes (black, white, clear) is the C library's wide memset.
    if (argb == (argb & 0xFFu) * 0x01010101u) {
        std::memset(dst, static_cast<int>(argb & 0xFFu), static_cast<size_t>(n) * 4);
        return;
    }
#if defined(VEL_AVX2)
    if (n >= 8 && UseAvx2()) {
        const int done = FillEights(dst, n, argb);
        dst += done;
        n -= done;
    }
#endif
    std::fill_n(dst, n, argb);
}

#if !defined(__SSE2__)

void SoftBlit::CopyTinted(uint32_t* dst, const uint32_t* src, int n, BlitTint t) {
    for (int i = 0; i < n; ++i) dst[i] = CopyTintedOne(src[i], t);
}

void SoftBlit::Blend(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = BlendOne(src[i], dst[i]);
}

void SoftBlit::BlendTinted(uint32_t* dst, const uint32_t* src, int n, BlitTint t) {
    for (int i = 0; i < n; ++i) dst[i] = BlendTintedOne(src[i], dst[i], t);
}

void SoftBlit::BlendFill(uint32_t* dst, int n, BlitTint c) {
    // The colour is premultiplied once; each pixel then keeps (255 - alpha) / 255 of itself.
    const uint32_t inv = 255u - c.a;
    const uint32_t add = uint32_t{c.a} << 24 | Div255(c.r * uint32_t{c.a}) << 16 |
                         Div255(c.g * uint32_t{c.a}) << 8 | Div255(c.b * uint32_t{c.a});
    for (int i = 0; i < n; ++i) dst[i] = BlendFillOne(dst[i], inv, add);
}

#else

void SoftBlit::CopyTinted(uint32_t* dst, const uint32_t* src, int n, BlitTint t) {
#if defined(VEL_AVX2)
    Wide(dst, src, n, [&](uint32_t* d, const uint32_t* s, int k) { return CopyTintedEights(d, s, k, t); });
#endif
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    InFours(
        dst, src, n,
        [&](uint32_t* d, const uint32_t* s) {
            const __m128i px = Load(s);
            const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), tint));
            const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), tint));
            Store(d, _mm_packus_epi16(lo, hi));
        },
        [&](uint32_t, uint32_t s) { return CopyTintedOne(s, t); });
}

void SoftBlit::Blend(uint32_t* dst, const uint32_t* src, int n) {
#if defined(VEL_AVX2)
    Wide(dst, src, n, [&](uint32_t* d, const uint32_t* s, int k) { return BlendEights(d, s, k); });
#endif
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // The alpha lane is multiplied by 255 rather than by the alpha.
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    InFours(
        dst, src, n,
        [&](uint32_t* dp, const uint32_t* sp) {
            const __m128i s = Load(sp);
            const __m128i a = _mm_and_si128(s, alphaMask);
            const __m128i none = _mm_cmpeq_epi32(a, zero);
            const __m128i all = _mm_cmpeq_epi32(a, alphaMask);
            if (_mm_movemask_epi8(none) == 0xFFFF) return;
            if (_mm_movemask_epi8(all) == 0xFFFF) {
                Store(dp, s);
                return;
            }
            const __m128i d = Load(dp);
            __m128i half[2];
            for (int h = 0; h < 2; ++h) {
                const __m128i s16 = h == 0 ? _mm_unpacklo_epi8(s, zero) : _mm_unpackhi_epi8(s, zero);
                const __m128i d16 = h == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
                const __m128i alpha = SpreadAlpha(s16);
                const __m128i mul = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane);
                const __m128i inv = _mm_sub_epi16(full, alpha);
                half[h] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, mul), 8),
                                        _mm_srli_epi16(_mm_mullo_epi16(d16, inv), 8));
            }
            // Transparent pixels keep the frame's, opaque ones are the source's.
            const __m128i out = _mm_packus_epi16(half[0], half[1]);
            Store(dp, _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, all), out),
                                   _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(all, s))));
        },
        [](uint32_t d, uint32_t s) { return BlendOne(s, d); });
}

void SoftBlit::BlendTinted(uint32_t* dst, const uint32_t* src, int n, BlitTint t) {
#if defined(VEL_AVX2)
    Wide(dst, src, n, [&](uint32_t* d, const uint32_t* s, int k) { return BlendTintedEights(d, s, k, t); });
#endif
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i tint = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    InFours(
        dst, src, n,
        [&](uint32_t* dp, const uint32_t* sp) {
            const __m128i s = Load(sp);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) return;
            const __m128i d = Load(dp);
            __m128i half[2];
            for (int h = 0; h < 2; ++h) {
                const __m128i s16 = h == 0 ? _mm_unpacklo_epi8(s, zero) : _mm_unpackhi_epi8(s, zero);
                const __m128i d16 = h == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
                const __m128i tinted = Div255x8(_mm_mullo_epi16(s16, tint));
                const __m128i alpha = SpreadAlpha(tinted);
                // Premultiplied: colours times alpha; the alpha lane itself times 255, which keeps it.
                const __m128i mul = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane);
                const __m128i pre = Div255x8(_mm_mullo_epi16(tinted, mul));
                half[h] = _mm_add_epi16(pre, Div255x8(_mm_mullo_epi16(d16, _mm_sub_epi16(full, alpha))));
            }
            Store(dp, _mm_packus_epi16(half[0], half[1]));
        },
        [&](uint32_t d, uint32_t s) { return BlendTintedOne(s, d, t); });
}

void SoftBlit::BlendFill(uint32_t* dst, int n, BlitTint c) {
    // The colour is premultiplied once; each pixel then keeps (255 - alpha) / 255 of itself.
    const uint32_t add = uint32_t{c.a} << 24 | Div255(c.r * uint32_t{c.a}) << 16 |
                         Div255(c.g * uint32_t{c.a}) << 8 | Div255(c.b * uint32_t{c.a});
    const __m128i zero = _mm_setzero_si128();
    const uint32_t inv = 255u - c.a;
    const __m128i invs = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i adds = _mm_set1_epi32(static_cast<int>(add));
    InFours(
        dst, nullptr, n,
        [&](uint32_t* d, const uint32_t*) {
            const __m128i px = Load(d);
            const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), invs));
            const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), invs));
            Store(d, _mm_add_epi8(_mm_packus_epi16(lo, hi), adds));
        },
        [&](uint32_t d, uint32_t) { return BlendFillOne(d, inv, add); });
}

#endif

}  // namespace vel
