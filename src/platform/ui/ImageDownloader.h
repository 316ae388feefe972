#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/net/WebRequest.h"

namespace vel {

class UiImage;

// Downloads pictures into image controls: one job per picture. The body is capped at
// kMaxPictureBytes while it arrives and decoded as PNG with the picture loader's limits; the decoded
// pictures of a run share a budget of their own, so a server cannot fill memory a picture at a time.
// In the frame's first step, the picture goes into the control (when it is still there) and `done`
// runs. A failed download is logged once, leaves the control as it was, and does not call `done`.
class ImageDownloader {
  public:
    static constexpr size_t kBudgetBytes = size_t{256} << 20;

    static std::shared_ptr<WebRequest> Start(const std::string& url, UiImage* target,
                                             std::function<void()> done);
    // Decodes a downloaded body into a picture, with the limits above; false with `error`.
    static bool Decode(const std::string& body, Image& out, std::string& error);
};

}  // namespace vel
