#pragma once

#include <string>
#include <string_view>

namespace vel {

// The document size of an SVG file in pixels, from the root element's width and height (px, pt, pc,
// mm, cm, in or plain numbers) or, failing those, its viewBox.
class SvgSize {
  public:
    static bool Parse(std::string_view document, float& width, float& height, std::string& error);
};

}  // namespace vel
