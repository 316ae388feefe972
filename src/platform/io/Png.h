#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace vel {

// PNG pictures to and from RGBA images: decoded by libpng, encoded by our own writer over libdeflate
// (standard PNG: one IDAT chunk, Up-filtered rows, RGB when every pixel is opaque). Decoding refuses
// files and pictures above fixed limits before allocating anything for them, so a hostile or broken
// file cannot exhaust memory.
class Png {
  public:
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096;  // 64 MiB of RGBA
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Compression levels as zlib numbers them: 1 (the default) is the fastest that compresses, 9 the
    // smallest; 0 stores without compression.
    static constexpr int kFastLevel = 1;

    // Replaces `out` with the decoded picture (any PNG colour type, converted to 8-bit RGBA).
    static bool Decode(const uint8_t* data, size_t size, Image& out, std::string& error);
    static bool Decode(const std::vector<uint8_t>& data, Image& out, std::string& error) {
        return Decode(data.data(), data.size(), out, error);
    }
    static bool DecodeFile(const std::filesystem::path& file, Image& out, std::string& error);

    static bool Encode(const Image& image, std::vector<uint8_t>& out, std::string& error,
                       int level = kFastLevel);
    // Writes through a temporary file renamed into place, so a reader never sees half a picture.
    static bool EncodeFile(const Image& image, const std::filesystem::path& file, std::string& error,
                           int level = kFastLevel);
};

}  // namespace vel
