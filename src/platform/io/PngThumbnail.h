#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace vel {

// Reduced copies of PNG pictures, for lists of many pictures. The picture is shrunk by a whole factor
// so that neither side exceeds `maxSide` (32 at least), averaging each block of pixels (weighted by their
// alpha) while the rows are read: no buffer of the full picture is made for a plain (non-interlaced) file.
// The same limits as Png::Decode apply before anything is allocated.
class PngThumbnail {
  public:
    static bool Decode(const uint8_t* data, size_t size, int maxSide, Image& out, std::string& error);
    static bool DecodeFile(const std::filesystem::path& file, int maxSide, Image& out, std::string& error);

    struct Result {
        Image image;        // empty when the file could not be read or decoded
        std::string error;  // why, when empty
    };
    // Every file at once, spread over up to `threads` worker threads (0: one a core), all finished
    // before it returns; results in the order of `files`.
    static std::vector<Result> DecodeFiles(const std::vector<std::filesystem::path>& files, int maxSide,
                                           unsigned threads = 0);
};

}  // namespace vel
