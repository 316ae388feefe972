/*
 * Turns a bare file name into a path and queues it with the current renderer, which writes the
 * picture at the end of the frame; an empty path means the name was refused.
 */
#include "platform/render/ScreenCapture.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/render/Renderer.h"

namespace vel {

void ScreenCapture::CaptureScreenshot(std::string_view name) {
    const auto path = Files::PathOf(name);
    if (path.empty()) {
        Log::Error("screen capture: refused file name \"" + std::string(name) + "\"");
        return;
    }
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        Log::Error("screen capture: no renderer, \"" + std::string(name) + "\" not written");
        return;
    }
    renderer->CaptureToFile(path);
}

}  // namespace vel
