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
    for (int y = 0; y < height_; ++y) {
        RowRuns(y, runs_);
        rowRuns_[y + 1] = static_cast<uint32_t>(runs_.size());
    }
}

void BlitSource::UpdateRows(int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_);
    if (y0 >= y1) return;
    if (y1 - y0 == height_) {
        FindRuns();
        return;
    }
    scratch_.clear();
    const uint32_t from = rowRuns_[y0], to = rowRuns_[y1];
    // New runs of the changed rows, then spliced in place of the old ones; later rows shift.
    std::vector<uint32_t>& offsets = rowRuns_;
    uint32_t count = from;
    for (int y = y0; y < y1; ++y) {
        const size_t before = scratch_.size();
        RowRuns(y, scratch_);
        count += static_cast<uint32_t>(scratch_.size() - before);
        offsets[y + 1] = count;  // rows y0..y1-1 end where their new runs end
    }
    const int64_t delta = static_cast<int64_t>(scratch_.size()) - static_cast<int64_t>(to - from);
    runs_.erase(runs_.begin() + from, runs_.begin() + to);
    runs_.insert(runs_.begin() + from, scratch_.begin(), scratch_.end());
    for (size_t y = static_cast<size_t>(y1) + 1; y < offsets.size(); ++y)
        offsets[y] = static_cast<uint32_t>(static_cast<int64_t>(offsets[y]) + delta);
}

void BlitSource::RowRuns(int y, std::vector<Run>& out) const {
    // A partly transparent run may swallow a few opaque pixels: a run break costs more than blending
    // a short stretch that could have been copied.
    constexpr int kShortestOpaqueRun = 8;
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
                out.push_back({start, x, true});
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
        out.push_back({start, x, false});
    }
}

}  // namespace vel
