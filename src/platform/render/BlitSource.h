#pragma once

// Private to render/: a picture's pixels ready for the headless frame's own blitters. The pixels are
// ARGB8888, as the frame stores them, and each row is split into runs of opaque and of partly
// transparent pixels; fully transparent pixels belong to no run, so a blit skips a picture's empty
// margins and holes, copies its opaque runs and blends only what is left.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Image.h"
#include "platform/render/PixelRect.h"

namespace vel {

class BlitSource {
  public:
    struct Run {
        int x0, x1;   // [x0, x1) within the row
        bool opaque;  // every pixel's alpha is 255 (otherwise between 1 and 254, or mixed)
    };

    BlitSource() = default;
    // Converted from straight RGBA.
    explicit BlitSource(const Image& rgba);
    // Takes ARGB8888 pixels, row after row with no padding.
    BlitSource(int width, int height, std::vector<uint32_t> argb);

    int width() const { return width_; }
    int height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    const uint32_t* Row(int y) const { return &pixels_[static_cast<size_t>(y) * width_]; }
    // The row's runs, left to right.
    const Run* RunsBegin(int y) const { return runs_.data() + rowRuns_[y]; }
    const Run* RunsEnd(int y) const { return runs_.data() + rowRuns_[y + 1]; }

    // For a picture that changes in place (a masked composite): write the pixels, then Update() to
    // find the runs again.
    uint32_t* MutableRow(int y) { return &pixels_[static_cast<size_t>(y) * width_]; }
    void Resize(int width, int height);
    // Room for this many runs, so that finding them again after the pixels change allocates nothing.
    void ReserveRuns(size_t runs) { runs_.reserve(runs); }
    // A rectangle of fully opaque pixels in the picture's middle, found from the runs on first use and
    // kept until the pixels change (empty if there is none): what a drawing of it certainly hides.
    // Not the largest there is, only a large one found quickly: the longest opaque run of a few
    // rows spread over the picture (or its middle third), grown up and down as far as it stays opaque.
    // (A picture's first look reads its runs over its height a dozen times.)
    const PixelRect& OpaqueCore() const;
    bool OpaqueCoreFound() const { return coreFound_; }

    // Pixels the memory held can take without growing.
    size_t PixelCapacity() const { return pixels_.capacity(); }
    void Update() { FindRuns(); }
    // Finds the runs of rows [y0, y1) again, after only their pixels changed (a mask piece stamped over
    // part of a composite): the other rows keep theirs.
    void UpdateRows(int y0, int y1);

  private:
    void FindRuns();
    // Appends row y's runs to `out`.
    void RowRuns(int y, std::vector<Run>& out) const;

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowRuns_;  // row y's runs are runs_[rowRuns_[y], rowRuns_[y + 1])
    std::vector<Run> scratch_;       // UpdateRows' new runs, kept between calls
    mutable bool coreFound_ = false;
    mutable PixelRect core_;
};

}  // namespace vel
