#pragma once

// Private to render/: what making an SVG document will cost the rasteriser, estimated from the
// document before anything is drawn, since a drawing cannot be stopped once it runs.

#include <string>
#include <string_view>

namespace vel::SvgCost {

// The estimate of the costliest element, and of the whole document.
struct Estimate {
    double seconds = 0;       // the whole document
    double worstSeconds = 0;  // its costliest element
    size_t worstLine = 0;     // where that element starts, from 1
    std::string worstWhat;    // "<path>: 70000000 dashes", for the message
};

// The rasteriser's work for a document of `unitsWide` x `unitsHigh` drawn at pw x ph pixels (its
// coordinates in its viewBox's units where it has one): the area every fill and stroke covers, the
// edges its outlines cross each row with, and every dash of its dashed strokes. Transforms that scale
// are followed; what the rasteriser ignores (filters, text) costs nothing.
Estimate Of(std::string_view document, double unitsWide, double unitsHigh, int pw, int ph);

// The most a document may cost: this machine makes one of this estimate in well under a second.
inline constexpr double kMaxSeconds = 1.0;

}  // namespace vel::SvgCost
