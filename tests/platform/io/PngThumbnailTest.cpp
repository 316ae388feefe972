/*
 * Decodes PNG pictures at a reduced size, one from memory and many from files. Decode takes the
 * longest side allowed and shrinks by a whole factor; on bad data it returns false with a reason.
 * DecodeFiles gives one result per path, at the same index, holding either a picture or an error,
 * so one bad file does not disturb the others.
 */
#include "platform/io/PngThumbnail.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TestPictures.h"
#include "platform/io/Png.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// 96 x 160, opaque: the left half red, the right half blue.
Image Halves() {
    Image img;
    img.width = 96;
    img.height = 160;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.Pixel(x, y);
            // The colours meet at x = 48, a multiple of the factor 4 used below. Column 11 of the
            // small picture averages x 44 to 47 and column 12 averages 48 to 51, so no block mixes
            // red and blue.
            p[0] = x < 48 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 48 ? 0 : 255;
            p[3] = 255;
        }
    return img;
}

TEST(PngThumbnail, ReducesByAWholeFactorAveragingEachBlock) {
    const auto bytes = Encoded(Halves());
    Image out;
    std::string error;
    ASSERT_TRUE(PngThumbnail::Decode(bytes.data(), bytes.size(), 40, out, error)) << error;
    EXPECT_EQ(out.width, 24);  // factor 4: 160 / 4 = 40 a side at most
    EXPECT_EQ(out.height, 40);
    EXPECT_EQ(out.Pixel(0, 0)[0], 255);
    // The last pixel averages x 92 to 95 and y 156 to 159, which are all blue, so the mean is
    // still exactly 255.
    EXPECT_EQ(out.Pixel(23, 39)[2], 255);
    EXPECT_EQ(out.Pixel(23, 39)[3], 255);
    // A picture already small enough keeps its size.
    ASSERT_TRUE(PngThumbnail::Decode(bytes.data(), bytes.size(), 400, out, error)) << error;
    EXPECT_EQ(out.width, 96);
}

TEST(PngThumbnail, BadFilesAreRefusedWithAReason) {
    const auto good = Encoded(Halves());
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> damaged = good;
    // XOR with a value other than zero changes every byte it touches. Starting at 60 leaves the
    // signature and the header, the first 33 bytes, intact.
    for (size_t i = 60; i < 90 && i < damaged.size(); ++i) damaged[i] ^= 0x5A;
    // These hold a header and no pixels, so "too large" has to come from the declared size alone.
    const std::string huge = PngHeaderOnly(100000, 100000), wide = PngHeaderOnly(8193, 10);
    const std::string text = "not a picture at all";
    // Only points at the bytes, so the buffers above must outlive the table.
    struct Case {
        const char* what;
        const uint8_t* data;
        size_t size;
        const char* reason;
    } cases[] = {
        {"truncated", truncated.data(), truncated.size(), "damaged"},
        {"damaged", damaged.data(), damaged.size(), "damaged"},
        {"huge", reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), "too large"},
        {"too wide", reinterpret_cast<const uint8_t*>(wide.data()), wide.size(), "too large"},
        {"not a PNG", reinterpret_cast<const uint8_t*>(text.data()), text.size(), "not a PNG"},
        {"empty", nullptr, 0, "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image out;
        std::string error;
        EXPECT_FALSE(PngThumbnail::Decode(c.data, c.size, 100, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PngThumbnail, ManyFilesKeepTheirOrderWhateverFails) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-thumbs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<fs::path> files;
    for (int i = 0; i < 9; ++i) {
        files.push_back(dir / (std::to_string(i) + ".png"));
        std::string error;
        // Files 1, 4 and 7 are broken, so failures fall between good files and a shifted result
        // would show.
        if (i % 3 == 1)
            std::ofstream(files.back()) << "broken";
        else
            ASSERT_TRUE(Png::EncodeFile(Halves(), files.back(), error)) << error;
    }
    // Never created, so the list also ends in a failure: six good files out of ten.
    files.push_back(dir / "missing.png");
    const auto results = PngThumbnail::DecodeFiles(files, 40, 4);
    ASSERT_EQ(results.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const bool good = i < 9 && i % 3 != 1;
        // Checks both halves of a result: a good file has a picture and no error, a bad one an
        // error and no picture.
        EXPECT_EQ(!results[i].image.Empty(), good) << i;
        EXPECT_EQ(results[i].error.empty(), good) << i;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vel::test
