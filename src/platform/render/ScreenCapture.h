#pragma once

#include <string_view>

namespace vel {

// The game's screen capture: the frame being drawn is written as a PNG to a file of the persistent
// data folder at the end of the frame. The file is complete before any Files operation returns.
class ScreenCapture {
  public:
    // `name` is a bare file name ("Dressup Game Screenshot 0.png"); a refused name or a run without a
    // renderer is logged and nothing is written.
    static void CaptureScreenshot(std::string_view name);
};

}  // namespace vel
