#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/io/Png.h"

namespace vel::test {

// The picture as a PNG file's bytes (the encoder's failure fails the test).
inline std::vector<uint8_t> Encoded(const Image& img) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(Png::Encode(img, bytes, error)) << error;
    return bytes;
}

// A PNG holding only a header for a picture of w x h (no pixel data): small on disk, huge if decoded.
inline std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    auto be32 = [](std::string& s, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        out += body;
        be32(out, static_cast<uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", "");
    chunk(png, "IEND", "");
    return png;
}

// An SVG of n translucent rectangles, each covering the whole w x h picture.
inline std::string Rects(int n, int w, int h) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                    "\" height=\"" + std::to_string(h) + "\">";
    for (int i = 0; i < n; ++i) s += "<rect width=\"100%\" height=\"100%\" fill-opacity=\"0.01\"/>";
    return s + "</svg>";
}

}  // namespace vel::test
