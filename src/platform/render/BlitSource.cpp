#include "platform/render/BlitSource.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const size_t n = static_cast<size_t>(width_) * height_;
    // Memory used again for a larger picture (a scaled copy of a picture drawn a little larger each
    // frame) grows with room to spare, rather than again at every step.
    if (n > pixels_.capacity() && pixels_.capacity() > 0) pixels_.reserve(n + n / 4);
    pixels_.assign(n, 0);
    // Fully transparent: no runs.
    runs_.clear();
    rowRuns_.assign(static_cast<size_t>(height_) + 1, 0);
    coreFound_ = false;
}

void BlitSource::FindRuns() {
    coreFound_ = false;
    runs_.clear();
    // Most rows of a picture hold one to three runs: room for two a row up front spares the list
    // growing a dozen times for a large picture (a few bytes a row against its pixels' four a pixel).
    runs_.reserve(static_cast<size_t>(height_) * 2);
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
    coreFound_ = false;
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

namespace {

// The first x from `x` on (up to `end`) whose alpha is not `alpha` (0 or 255), four pixels at a time
// where it can.
int Skip(const uint32_t* row, int x, int end, uint32_t alpha) {
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i want = _mm_set1_epi32(static_cast<int>(alpha << 24));
    for (; x + 4 <= end; x += 4) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), mask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, want)) != 0xFFFF) break;
    }
#endif
    while (x < end && row[x] >> 24 == alpha) ++x;
    return x;
}

}  // namespace

void BlitSource::RowRuns(int y, std::vector<Run>& out) const {
    // A partly transparent run may swallow a few opaque pixels: a run break costs more than blending
    // a short stretch that could have been copied.
    constexpr int kShortestOpaqueRun = 8;
    const uint32_t* row = Row(y);
    int x = 0;
    while (x < width_) {
        const uint32_t a = row[x] >> 24;
        if (a == 0) {
            x = Skip(row, x, width_, 0);
            continue;
        }
        const int start = x;
        if (a == 255) {
            x = Skip(row, x, width_, 255);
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
                const int end = Skip(row, x, width_, 255);
                if (end - x >= kShortestOpaqueRun) break;
                x = end;
                continue;
            }
            ++x;
        }
        out.push_back({start, x, false});
    }
}

const PixelRect& BlitSource::OpaqueCore() const {
    if (coreFound_) return core_;
    coreFound_ = true;
    core_ = {};
    // Whether row y's pixels [x0, x1) are all opaque: one opaque run holds them.
    auto opaque = [this](int y, int x0, int x1) {
        for (const Run* r = RunsBegin(y); r != RunsEnd(y); ++r)
            if (r->x0 <= x0) {
                if (r->opaque && r->x1 >= x1) return true;
            } else {
                return false;
            }
        return false;
    };
    auto grow = [&](int y, int x0, int x1) {
        if (x1 - x0 <= 0) return;
        int y0 = y, y1 = y + 1;
        while (y0 > 0 && opaque(y0 - 1, x0, x1)) --y0;
        while (y1 < height_ && opaque(y1, x0, x1)) ++y1;
        const PixelRect r{x0, y0, x1, y1};
        if (static_cast<long long>(r.Width()) * r.Height() >
            static_cast<long long>(core_.Width()) * core_.Height())
            core_ = r;
    };
    constexpr int kRows = 6;
    for (int k = 0; k < kRows && height_ > 0; ++k) {
        const int y = static_cast<int>((2LL * k + 1) * height_ / (2 * kRows));
        const Run* longest = nullptr;
        for (const Run* r = RunsBegin(y); r != RunsEnd(y); ++r)
            if (r->opaque && (!longest || r->x1 - r->x0 > longest->x1 - longest->x0)) longest = r;
        if (!longest) continue;
        // A row inside the rectangle found already, its run within that one's columns, finds no other.
        if (y >= core_.y0 && y < core_.y1 && longest->x0 >= core_.x0 && longest->x1 <= core_.x1) continue;
        const int third = (longest->x1 - longest->x0) / 3;
        grow(y, longest->x0, longest->x1);
        grow(y, longest->x0 + third, longest->x1 - third);
    }
    return core_;
}

}  // namespace vel
