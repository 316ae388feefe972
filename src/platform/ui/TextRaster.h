#pragma once

#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/ui/RichText.h"

namespace vel {

enum class LineAlign { Left, Center, Right };

struct TextRasterParams {
    std::string fontFile;      // regular face
    std::string boldFontFile;  // empty: bold is drawn by emboldening the regular face
    float pixelSize = 16;      // the label's size in pixels; runs with their own size are scaled alike
    float unitScale = 1;       // pixels per canvas unit, for run sizes given in canvas units
    float wrapWidth = 0;       // pixels; 0: lines break only at line feeds
    LineAlign align = LineAlign::Left;
    float lineSpacing = 1;
    // Colour of runs without their own colour. With colours left out, unstyled runs are drawn white,
    // to be tinted when drawn.
    Color baseColor = Color::White();
};

// Lays out and draws styled text into RGBA pixels with SDL_ttf: words wrap at the width, lines align
// within the widest line, runs of other sizes share a baseline. Text must be valid UTF-8.
class TextRaster {
  public:
    // `out` is as large as the text (empty for empty text). False with `error` when a font cannot be
    // opened.
    static bool Render(const std::vector<TextRun>& runs, const TextRasterParams& params, Image& out,
                       std::string& error);
    // Width in pixels of one line of plain text (for placing a caret).
    static float MeasureWidth(const std::string& text, const TextRasterParams& params);
    // Height in pixels of one line of the regular face.
    static float LineHeight(const TextRasterParams& params);

    // Opens a font file and draws a sample with it: false, with the reason, for a file that is not a
    // font the renderer can use (empty, cut short, another kind of file) or that draws nothing.
    static bool CheckFont(const std::string& file, std::string& error);

    // The fonts used when a label names none: DejaVu Sans of the content folder.
    static std::string DefaultFontFile();
    static std::string DefaultBoldFontFile();

    // Limits on what one label may allocate.
    static constexpr int kMaxPixelSize = 512;
    static constexpr int kMaxSide = 8192;
};

}  // namespace vel
