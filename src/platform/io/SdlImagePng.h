#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace vel {

// SDL_image's PNG reader and writer over the same images as Png, kept to measure the two side by
// side (bench/bench_png.cpp). The game uses Png.
class SdlImagePng {
  public:
    static bool Decode(const std::vector<uint8_t>& data, Image& out, std::string& error);
    static bool Encode(const Image& image, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace vel
