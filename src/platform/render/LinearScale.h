#pragma once

// Private to render/: bilinear scaling of part of a picture. A picture drawn far larger than the
// screen (a backdrop under the make-up camera) is scaled only where it shows: the caller names the
// whole drawn size and the part of it wanted, and gets that part's pixels as if the whole picture had
// been scaled. The result is within a level or two of SDL's linear stretch (the same pixel-centre
// mapping, edges held to the picture's border); it is not bit-identical, which the golden images'
// tolerance allows for. Where the source's rows are fully transparent the work is skipped.

#include <cstdint>
#include <vector>

#include "platform/render/PixelRect.h"

namespace vel {

class BlitSource;

class LinearScale {
  public:
    struct Source {
        const uint32_t* pixels;  // ARGB8888; (0, 0) is the source rectangle's corner
        int pitch;               // in pixels
        int width, height;       // the source rectangle
        // Optional: the whole picture's runs, to skip its transparent margins; (x, y) is the source
        // rectangle's corner within it.
        const BlitSource* runs = nullptr;
        int x = 0, y = 0;
    };

    // Scales `src` to `drawW` × `drawH` (mirrored as asked) and writes the pixels of `part` (in the
    // drawn picture's own coordinates, inside [0, drawW) × [0, drawH)) to `out`, `part`'s width a row.
    // The scratch memory is kept from one call to the next.
    void Scale(const Source& src, int drawW, int drawH, const PixelRect& part, bool mirrorX, bool mirrorY,
               uint32_t* out);
    // The same a row at a time, so that a row can be drawn while it is still in the cache: Begin, then
    // Row for rows 0 to part's height - 1 (top to bottom is fastest). Row writes only out[first, last)
    // (of `part`'s width); the rest of the row is fully transparent. Empty when first >= last.
    void Begin(const Source& src, int drawW, int drawH, const PixelRect& part, bool mirrorX, bool mirrorY);
    void Row(int i, uint32_t* out, int& first, int& last);

  private:
    struct Column {
        int x0, x1;  // the source columns either side
        uint32_t w;  // the right one's weight, 0..255
    };
    // A source row scaled across for columns [j0, j1), ARGB.
    struct AcrossRow {
        int source = -1;
        int j0 = 0, j1 = 0;
        std::vector<uint32_t> px;
    };
    void Across(int y, AcrossRow& row, int j0, int j1);
    // Result columns [j0, j1) of the source row `in`, into `out`.
    void AcrossSpan(const uint32_t* in, uint32_t* out, int j0, int j1) const;
    // Columns [j, j1) eight at a time where the processor allows it; returns where it stopped.
    int AcrossWide(const uint32_t* in, uint32_t* out, int j, int j1) const;
    int AcrossEights(const uint32_t* in, uint32_t* out, int j, int j1) const;
    // The result columns a source row's pixels reach: [j0, j1), empty for a transparent row.
    void Reach(int y, int& j0, int& j1) const;
    // The same, kept for the last two rows asked (a picture enlarged asks for each row many times);
    // row `keep`'s stays.
    void ReachOf(int y, int keep, int& j0, int& j1);
    struct Reached {
        int y = -1, j0 = 0, j1 = 0;
    };
    Reached reached_[2];

    Source src_{};
    int drawH_ = 0, partY0_ = 0;
    bool mirrorX_ = false, mirrorY_ = false;
    std::vector<Column> columns_;
    // The columns as two source pixels side by side: the left one's index, and the right one's weight
    // in both 16-bit halves (256 for a column on the last source pixel, read as the right one of the
    // last two).
    std::vector<int> pairs_;
    std::vector<uint32_t> weights_;
    // Drawn at least as wide as the source: eight neighbouring columns read from within nine source
    // pixels.
    bool near_ = false;
    // For the source columns the part reads, from reachBase_ on: how many result columns have their
    // left (right) source column before it. Reach looks a row's reach up here.
    int reachBase_ = 0;
    std::vector<int> leftBefore_, rightBefore_;
    AcrossRow rows_[2];
};

}  // namespace vel
