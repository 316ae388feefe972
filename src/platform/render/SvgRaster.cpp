#include "platform/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/io/SvgSize.h"
#include "platform/render/AssetLoaders.h"
#include "platform/render/SvgCost.h"

namespace vel::SvgRaster {

namespace {

// Pictures up to this size (document pixels) are rasterised at twice their size, so that items and
// faces stay sharp when the make-up camera or a button shows them enlarged; their pixels per unit
// double with them, so their world size stays what the document says. Large backdrops stay 1:1.
constexpr float kSharpSide = 1000;
constexpr int kSharpScale = 2;

int SvgScale(float w, float h) {
    return std::max(w, h) <= kSharpSide ? kSharpScale : 1;
}

// The elements of a document ("<rect", "<path", ...; not closing tags, comments or declarations).
size_t CountElements(std::string_view doc) {
    size_t n = 0;
    for (size_t at = doc.find('<'); at != std::string_view::npos; at = doc.find('<', at + 1)) {
        const char next = at + 1 < doc.size() ? doc[at + 1] : '/';
        if (next != '/' && next != '!' && next != '?') ++n;
    }
    return n;
}

// Whether a gradient of the document has exactly one stop, which the rasteriser reads past the end of
// (a crash on hostile content). Tags are read as the rasteriser reads them: from a '<' to the next
// '>', the name running to the first space, each stop belonging to the gradient last opened before
// it, and the document ending at its first NUL.
bool HasSingleStopGradient(std::string_view doc) {
    doc = doc.substr(0, doc.find('\0'));
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    int stops = -1;  // of the gradient last opened; -1 before the first
    for (size_t at = doc.find('<'); at != std::string_view::npos;) {
        const size_t end = doc.find('>', at + 1);
        std::string_view tag =
            doc.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
        size_t i = 0;
        while (i < tag.size() && space(tag[i])) ++i;
        if (i < tag.size() && tag[i] != '/' && tag[i] != '?' && tag[i] != '!') {
            size_t j = i;
            while (j < tag.size() && !space(tag[j])) ++j;
            const std::string_view name = tag.substr(i, j - i);
            if (name == "linearGradient" || name == "radialGradient") {
                if (stops == 1) return true;
                stops = 0;
            } else if (name == "stop" && stops >= 0) {
                ++stops;
            }
        }
        if (end == std::string_view::npos) break;
        at = doc.find('<', end + 1);
    }
    return stops == 1;
}

}  // namespace

// What an SVG document will be drawn at (pixels, and the scale from its document size), checked
// against the limits before anything is drawn.
bool Check(const std::vector<uint8_t>& bytes, int& pw, int& ph, int& scale, std::string& error) {
    // Drawing time grows with the elements and the pixels they cover, and the rasteriser cannot be
    // stopped once it runs: the document is refused before drawing when its size, its element count or
    // elements x pixels (every element covering the whole picture, at a few nanoseconds a pixel) pass
    // fixed limits. The game's largest backdrop takes two thirds of the work limit.
    if (bytes.size() > AssetLoaders::kMaxSvgBytes) {
        error = "SVG document too large (" + std::to_string(bytes.size()) + " bytes, limit " +
                std::to_string(AssetLoaders::kMaxSvgBytes) + ")";
        return false;
    }
    float w = 0, h = 0;
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SvgSize::Parse(doc, w, h, error)) return false;
    scale = SvgScale(w, h);
    // SvgSize keeps sides within 1e6, so these fit an int.
    pw = static_cast<int>(std::ceil(w * scale));
    ph = static_cast<int>(std::ceil(h * scale));
    const long long pixels = static_cast<long long>(pw) * ph;
    if (pw > AssetLoaders::kMaxSide || ph > AssetLoaders::kMaxSide || pixels > AssetLoaders::kMaxPixels) {
        error = "SVG document too large (" + std::to_string(pw) + "x" + std::to_string(ph) + ", limit " +
                std::to_string(AssetLoaders::kMaxSide) + " a side and " +
                std::to_string(AssetLoaders::kMaxPixels) + " pixels)";
        return false;
    }
    const size_t elements = CountElements(doc);
    if (elements > AssetLoaders::kMaxSvgElements ||
        static_cast<double>(elements) * static_cast<double>(pixels) > AssetLoaders::kMaxSvgWork) {
        error = "SVG document too costly to draw (" + std::to_string(elements) + " elements at " +
                std::to_string(pw) + "x" + std::to_string(ph) + "; limit " +
                std::to_string(AssetLoaders::kMaxSvgElements) + " elements, " +
                std::to_string(static_cast<long long>(AssetLoaders::kMaxSvgWork)) + " element-pixels)";
        return false;
    }
    // Then what the elements will cost the rasteriser: the pixels they cover, the edges their outlines
    // cross each row with and the dashes of their strokes, rather than every element on every pixel.
    const SvgCost::Estimate cost = SvgCost::Of(doc, w, h, pw, ph);
    if (cost.seconds > SvgCost::kMaxSeconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", cost.seconds);
        error = "SVG document too costly to draw (about " + std::string(seconds) + " s at " +
                std::to_string(pw) + "x" + std::to_string(ph) + ", limit " +
                std::to_string(static_cast<int>(SvgCost::kMaxSeconds)) +
                " s); the costliest element is the " + cost.worstWhat + " on line " +
                std::to_string(cost.worstLine);
        return false;
    }
    if (HasSingleStopGradient(doc)) {
        error =
            "SVG document has a gradient with a single stop, which cannot be drawn (give it two stops, "
            "or use a plain colour)";
        return false;
    }
    return true;
}

bool Draw(const std::vector<uint8_t>& bytes, int pw, int ph, Image& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        error = std::string("cannot rasterise SVG: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = std::string("cannot convert SVG pixels: ") + SDL_GetError();
        return false;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        std::memcpy(img.Pixel(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(img.width) * 4);
    }
    SDL_FreeSurface(rgba);
    if (img.Empty()) {
        error = "SVG document rasterised to nothing";
        return false;
    }
    out = std::move(img);
    return true;
}

}  // namespace vel::SvgRaster
