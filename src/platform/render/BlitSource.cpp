#include "platform/render/BlitSource.h"

#include <algorithm>

namespace vel {

BlitSource::BlitSource(const Image& rgba) {
    Resize(rgba.width, rgba.height);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint8_t* p = &rgba.rgba[i * 4];
        pixels_[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                     static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    FindRuns();
}

BlitSource::BlitSource(int width, int height, std::vector<uint32_t> argb) : pixels_(std::move(argb)) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(static_cast<size_t>(width_) * height_);
    FindRuns();
}

void BlitSource::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    FindRuns();
}

void BlitSource::FindRuns() {
    runs_.clear();
    rowRuns_.assign(static_cast<size_t>(height_) + 1, 0);
    // A partly transparent run may swallow a few opaque pixels: a run break costs more than blending
    // a short stretch that could have been copied.
    constexpr int kShortestOpaqueRun = 8;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = Row(y);
        int x = 0;
        while (x < width_) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const int start = x;
            if (a == 255) {
                while (x < width_ && row[x] >> 24 == 255) ++x;
                if (x - start >= kShortestOpaqueRun) {
                    runs_.push_back({start, x, true});
                    continue;
                }
            }
            // Partly transparent, up to the next transparent pixel or long opaque run.
            while (x < width_) {
                const uint32_t b = row[x] >> 24;
                if (b == 0) break;
                if (b == 255) {
                    int end = x;
                    while (end < width_ && row[end] >> 24 == 255) ++end;
                    if (end - x >= kShortestOpaqueRun) break;
                    x = end;
                    continue;
                }
                ++x;
            }
            runs_.push_back({start, x, false});
        }
        rowRuns_[y + 1] = static_cast<uint32_t>(runs_.size());
    }
}

}  // namespace vel
