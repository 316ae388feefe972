// The scaler gives bilinear scaling's pixels exactly, in the order it rounds them (across then down
// for a picture drawn as tall or taller, down then across for one drawn shorter, which stays within a
// level of the other); scaling only the shown part of a picture gives the pixels the whole scaled
// picture has there, and skipping a picture's transparent margins changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/BlitSource.h"
#include "platform/render/LinearScale.h"

namespace vel {
namespace {

// A picture with transparent margins and a hole, and colour in every channel.
BlitSource Picture(int w, int h) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 3 && x < w - 2 && y >= 2 && y < h - 1 && !(x == w / 2 && y == h / 2);
            const uint32_t a = inside ? 80 + (x * 17 + y * 5) % 176 : 0;
            argb[static_cast<size_t>(y) * w + x] = a << 24 | uint32_t((x * 37) % 256) << 16 |
                                                   uint32_t((y * 53) % 256) << 8 | uint32_t((x * y) % 256);
        }
    }
    return BlitSource(w, h, std::move(argb));
}

// Bilinear scaling written out a pixel and a channel at a time: the source position of each drawn
// pixel's centre in 16.16 fixed point, held to the edge pixels; across then down, each step rounded.
std::vector<uint32_t> Reference(const BlitSource& pic, int drawW, int drawH, bool mirrorX, bool mirrorY) {
    auto position = [](int i, int size, int drawn) {
        const int64_t pos = ((2 * int64_t{i} + 1) * size << 16) / (2 * int64_t{drawn}) - (int64_t{1} << 15);
        return std::clamp<int64_t>(pos, 0, int64_t{size - 1} << 16);
    };
    auto mix = [](uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w + 128) >> 8; };
    std::vector<uint32_t> out(static_cast<size_t>(drawW) * drawH);
    for (int y = 0; y < drawH; ++y) {
        const int64_t py = position(mirrorY ? drawH - 1 - y : y, pic.height(), drawH);
        const int y0 = static_cast<int>(py >> 16), y1 = std::min(y0 + 1, pic.height() - 1);
        for (int x = 0; x < drawW; ++x) {
            const int64_t px = position(mirrorX ? drawW - 1 - x : x, pic.width(), drawW);
            const int x0 = static_cast<int>(px >> 16), x1 = std::min(x0 + 1, pic.width() - 1);
            uint32_t p = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto c = [&](int sx, int sy) { return (pic.Row(sy)[sx] >> shift) & 0xFF; };
                const uint32_t wx = (px >> 8) & 0xFF, wy = (py >> 8) & 0xFF;
                p |= mix(mix(c(x0, y0), c(x1, y0), wx), mix(c(x0, y1), c(x1, y1), wx), wy) << shift;
            }
            out[static_cast<size_t>(y) * drawW + x] = p;
        }
    }
    return out;
}

TEST(LinearScale, APartIsThatPartOfTheWholeScaledPicture) {
    const BlitSource small = Picture(23, 17), large = Picture(131, 77);
    struct Case {
        const BlitSource& pic;
        int drawW, drawH;
        PixelRect part;
        bool mirrorX, mirrorY;
    };
    const Case cases[] = {
        {small, 110, 81, {0, 0, 110, 81}, false, false},    // enlarged, whole
        {small, 110, 81, {37, 12, 90, 70}, false, false},   // enlarged, a part inside
        {small, 110, 81, {0, 40, 20, 81}, true, false},     // mirrored across, a corner
        {small, 97, 140, {10, 3, 96, 139}, true, true},     // mirrored both ways
        {small, 12, 9, {2, 1, 11, 8}, false, true},         // shrunk
        {small, 23, 17, {5, 5, 18, 12}, false, false},      // at its own size
        {large, 70, 41, {3, 2, 67, 40}, false, false},      // shrunk to about half, wide enough for the long
                                                            // loops
        {large, 70, 41, {0, 0, 70, 41}, true, true},        // the same mirrored
        {large, 200, 50, {17, 5, 190, 44}, false, false},   // wider and shorter
        {large, 120, 300, {9, 40, 111, 260}, true, false},  // narrower and taller
    };
    for (const Case& c : cases) {
        const BlitSource& pic = c.pic;
        LinearScale scale;
        const LinearScale::Source plain{pic.Row(0), pic.width(), pic.width(), pic.height()};
        LinearScale::Source withRuns = plain;
        withRuns.runs = &pic;
        std::vector<uint32_t> whole(static_cast<size_t>(c.drawW) * c.drawH);
        scale.Scale(plain, c.drawW, c.drawH, {0, 0, c.drawW, c.drawH}, c.mirrorX, c.mirrorY, whole.data());
        EXPECT_EQ(whole, Reference(pic, c.drawW, c.drawH, c.mirrorX, c.mirrorY))
            << "whole " << c.drawW << "x" << c.drawH;
        std::vector<uint32_t> part(static_cast<size_t>(c.part.Width()) * c.part.Height());
        scale.Scale(withRuns, c.drawW, c.drawH, c.part, c.mirrorX, c.mirrorY, part.data());
        int wrong = 0;
        for (int y = c.part.y0; y < c.part.y1; ++y) {
            for (int x = c.part.x0; x < c.part.x1; ++x) {
                const uint32_t want = whole[static_cast<size_t>(y) * c.drawW + x];
                const uint32_t got =
                    part[static_cast<size_t>(y - c.part.y0) * c.part.Width() + (x - c.part.x0)];
                // Skipped margins come back fully transparent; what shows is the same.
                if (want >> 24 == 0 ? got >> 24 != 0 : got != want) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.drawW << "x" << c.drawH << " part " << c.part.x0 << "," << c.part.y0;
    }
}

TEST(LinearScale, KeepsFlatColourAndPicksCornersAtItsOwnSize) {
    const BlitSource pic = Picture(23, 17);
    LinearScale scale;
    std::vector<uint32_t> out(23 * 17);
    scale.Scale({pic.Row(0), 23, 23, 17}, 23, 17, {0, 0, 23, 17}, false, false, out.data());
    EXPECT_EQ(out[5 * 23 + 7], pic.Row(5)[7]);
    std::vector<uint32_t> flat(4, 0xFF336699u);
    std::vector<uint32_t> big(50 * 30);
    scale.Scale({flat.data(), 2, 2, 2}, 50, 30, {0, 0, 50, 30}, false, false, big.data());
    for (uint32_t p : big) ASSERT_EQ(p, 0xFF336699u);
}

}  // namespace
}  // namespace vel
