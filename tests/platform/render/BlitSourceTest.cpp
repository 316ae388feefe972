#include <gtest/gtest.h>

#include "platform/render/BlitSource.h"
#include "platform/render/Texture.h"

namespace vel {
namespace {

std::vector<std::tuple<int, int, int, bool>> Runs(const BlitSource& b) {
    std::vector<std::tuple<int, int, int, bool>> out;
    for (int y = 0; y < b.height(); ++y)
        for (const auto* r = b.RunsBegin(y); r != b.RunsEnd(y); ++r)
            out.emplace_back(y, r->x0, r->x1, r->opaque);
    return out;
}

// A composite changing in place, a band of rows at a time, as mask pieces land on it: finding the runs
// of the changed rows only gives the runs of the whole picture found afresh.
TEST(BlitSource, RunsOfChangedRowsMatchTheWholePictureFoundAgain) {
    constexpr int w = 40, h = 30;
    BlitSource b;
    b.Resize(w, h);
    struct Band {
        int y0, y1;
        uint32_t alpha;  // 0 clears the band
    };
    const Band bands[] = {{0, 30, 255}, {5, 9, 120}, {8, 20, 0}, {29, 30, 200}, {0, 1, 0}, {12, 14, 255}};
    for (const Band& band : bands) {
        for (int y = band.y0; y < band.y1; ++y) {
            uint32_t* row = b.MutableRow(y);
            // Stripes of different lengths: opaque runs long and short, partial stretches, holes.
            for (int x = 0; x < w; ++x)
                row[x] = (x % 13 < 9 ? band.alpha : (x % 3 ? 90u : 0u)) << 24 | 0x336699u;
        }
        b.UpdateRows(band.y0, band.y1);
        std::vector<uint32_t> copy;
        for (int y = 0; y < h; ++y) copy.insert(copy.end(), b.Row(y), b.Row(y) + w);
        EXPECT_EQ(Runs(b), Runs(BlitSource(w, h, copy))) << "after rows " << band.y0 << ".." << band.y1;
    }
}

// A picture the blitters take is held once, in their form; read as RGBA after (a mask samples it), it
// is the very picture it was, every channel of every alpha.
TEST(BlitSource, APictureReadAfterTheBlittersTookItIsThePictureItWas) {
    Image img;
    img.width = 256;
    img.height = 3;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            for (int c : {x, (x * 7 + y) & 255, (x * 13 + 5 * y) & 255, (255 - x + 40 * y) & 255})
                img.rgba.push_back(static_cast<uint8_t>(c));
    Texture texture{Image(img)};
    const BlitSource& pixels = texture.Pixels();
    EXPECT_EQ(pixels.Row(1)[10], uint32_t{(255u - 10 + 40) & 255} << 24 | 10u << 16 | 71u << 8 | 135u);
    EXPECT_EQ(texture.width(), 256);
    EXPECT_EQ(texture.image().rgba, img.rgba);
    EXPECT_EQ(&texture.Pixels(), &pixels);
}

}  // namespace
}  // namespace vel
