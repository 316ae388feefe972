/*
 * Encodes made-up pictures, decodes them again and compares every byte, then feeds the decoder
 * damaged, oversized and missing input. Encode and Decode work on bytes in memory, EncodeFile and
 * DecodeFile on paths; all four return false and fill error on failure. The tests that touch the
 * disk put the process id in the file name, so that runs side by side do not share a file, and
 * remove it themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "TestPictures.h"
#include "platform/io/Png.h"

namespace vel::test {
namespace {

// Each channel follows a different formula, so swapped channels, rows or columns show up as a
// difference. Red and green wrap at 256: at x = 37 red is 259 - 256 = 3. Unless opaque is set,
// alpha is x + y, which makes the top left pixel fully transparent.
Image Gradient(int w, int h, bool opaque = false) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 13);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = opaque ? 255 : static_cast<uint8_t>((x + y) % 256);
        }
    }
    return img;
}

// Writes the highest byte first, as PNG stores its numbers: 8193 (0x2001) becomes 00 00 20 01. It
// overwrites in place, so b must already reach at + 4 bytes.
void PutBE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 24);
    b[at + 1] = static_cast<uint8_t>(v >> 16);
    b[at + 2] = static_cast<uint8_t>(v >> 8);
    b[at + 3] = static_cast<uint8_t>(v);
}

// Rewrites the header's size and its checksum, so only the size is wrong.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> b, uint32_t w, uint32_t h) {
    // The signature takes 8 bytes and the chunk's length 4, so the type starts at 12, the width at
    // 16 and the height at 20. The checksum covers type and data, 4 + 13 = 17 bytes from 12, and
    // so sits at 29. It must be computed last, after both sizes are in place.
    PutBE32(b, 16, w);
    PutBE32(b, 20, h);
    PutBE32(b, 29, static_cast<uint32_t>(crc32(0, &b[12], 17)));
    return b;
}

TEST(Png, RoundTripKeepsEveryPixel) {
    // The compression level may change the bytes but never the pixels.
    for (int level : {0, 1, 6, 9}) {
        for (auto [w, h, opaque] :
             {std::tuple{1, 1, false}, {37, 5, false}, {64, 64, false}, {37, 5, true}}) {
            // Opaque pictures are stored without alpha and come back with alpha 255.
            const Image img = Gradient(w, h, opaque);
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(Png::Encode(img, bytes, error, level)) << error;
            Image back;
            ASSERT_TRUE(Png::Decode(bytes, back, error)) << error;
            EXPECT_EQ(back.width, w);
            EXPECT_EQ(back.height, h);
            EXPECT_EQ(back.rgba, img.rgba) << "level " << level << " " << w << "x" << h;
        }
    }
}

TEST(Png, RefusesBadData) {
    const std::vector<uint8_t> good = Encoded(Gradient(16, 16));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    // Inverting one byte keeps the file's length, so this case differs from the truncated one:
    // everything is there, but the content is wrong.
    flipped[good.size() / 2] ^= 0xff;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "damaged"},
        {"truncated", truncated, "damaged"},
        {"corrupt pixels", flipped, "damaged"},
        {"too wide", WithHeaderSize(good, 8193, 16), "too large"},
        {"too tall", WithHeaderSize(good, 16, 100000), "too large"},
        {"huge both ways", WithHeaderSize(good, 0x7fffffff, 0x7fffffff), ""},
    };
    for (const auto& c : cases) {
        Image out;
        out.width = 3;  // a failed decode leaves the image as it was
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes, out, error)) << c.what;
        // An empty expected text is found in any message, so the last row asks only for a refusal
        // that leaves the image alone.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.width, 3) << c.what;
    }
}

TEST(Png, FilesTooLargeAreRefusedUnread) {
    const auto file = std::filesystem::temp_directory_path() / ("velmora-big-" + std::to_string(::getpid()));
    {
        // The inner block closes the stream, so the four bytes are on disk before the file is
        // resized.
        std::ofstream out(file, std::ios::binary);
        out.write("\x89PNG", 4);
    }
    std::filesystem::resize_file(file, Png::kMaxFileBytes + 1);  // sparse: nothing is written
    Image img;
    std::string error;
    // The content is no valid PNG either, with half a signature followed by zeros. Hearing "too
    // large" instead of "not a PNG" shows that the size is looked at first.
    EXPECT_FALSE(Png::DecodeFile(file, img, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    std::filesystem::remove(file);

    // The same path once more, now that the file is gone: the message has to name it.
    EXPECT_FALSE(Png::DecodeFile(file, img, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST(Png, EncodeFileWritesADecodableFile) {
    const auto file =
        std::filesystem::temp_directory_path() / ("velmora-png-" + std::to_string(::getpid()) + ".png");
    const Image img = Gradient(30, 20);
    std::string error;
    ASSERT_TRUE(Png::EncodeFile(img, file, error)) << error;
    Image back;
    ASSERT_TRUE(Png::DecodeFile(file, back, error)) << error;
    EXPECT_EQ(back.rgba, img.rgba);
    std::filesystem::remove(file);

    // The file was removed just above, so if it exists after this call, the refused encode created
    // it.
    Image empty;
    EXPECT_FALSE(Png::EncodeFile(empty, file, error));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vel::test
