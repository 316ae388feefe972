#pragma once

// Private to render/: SVG documents made into pictures by SDL_image's rasteriser, checked first
// against the loader's limits (see AssetLoaders).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Image.h"

namespace vel::SvgRaster {

// The size a document is made at (pixels, and the scale from its document size), checked against
// the limits before anything is drawn.
bool Check(const std::vector<uint8_t>& bytes, int& pw, int& ph, int& scale, std::string& error);
// Makes a document that passed Check at w × h (its proportions kept: a side may come out a pixel
// short). Safe on any thread.
bool Draw(const std::vector<uint8_t>& bytes, int w, int h, Image& out, std::string& error);

}  // namespace vel::SvgRaster
