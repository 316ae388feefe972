/*
 * Finds the size of an SVG document by searching its text for the <svg> tag, without a full XML
 * parse. Parse cuts out that tag, Attribute fetches raw values from it and Length turns them into
 * pixels. Width and height win over the viewBox, which fills in whichever of them is absent or
 * unusable. The outputs are written only on success.
 */
#include "platform/io/SvgSize.h"

#include <cstdlib>
#include <cstring>

namespace vel {

namespace {

// Upper bound for any length, applied to single values and again to the final size.
constexpr double kMaxLength = 1e6;

// The value of attribute `name` inside the tag text, or an empty view.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, so that "width" does not match inside "stroke-width".
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                           tag[at - 1] == '\r');
        size_t p = at + name.size();
        // Moved on before any `continue`, so every rejected match still advances the search.
        at = p;
        if (!startsWord) continue;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p++];
        const size_t end = tag.find(quote, p);
        if (end == std::string_view::npos) return {};
        return tag.substr(p, end - p);
    }
    return {};
}

// A length in pixels (96 per inch); false for percentages and anything unreadable.
bool Length(std::string_view text, float& out) {
    // strtod needs a terminated string, which a view into the document is not.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return false;
    // What strtod left over is the unit: "72pt" gives 72 x 96 / 72 = 96 pixels, while "50%" leaves
    // "%" and is refused.
    std::string unit(end);
    while (!unit.empty() && unit.back() == ' ') unit.pop_back();
    double scale = 1;
    if (unit.empty() || unit == "px")
        scale = 1;
    else if (unit == "pt")
        scale = 96.0 / 72.0;
    else if (unit == "pc")
        scale = 16;
    else if (unit == "mm")
        scale = 96.0 / 25.4;
    else if (unit == "cm")
        scale = 96.0 / 2.54;
    else if (unit == "in")
        scale = 96;
    else
        return false;
    // Checked as a double: "1e10", "inf" or "nan" must not reach a conversion that cannot hold them.
    const double px = v * scale;
    // The negated form also rejects NaN, for which every comparison is false.
    if (!(px > 0) || px > kMaxLength) return false;
    out = static_cast<float>(px);
    return true;
}

}  // namespace

bool SvgSize::Parse(std::string_view doc, float& width, float& height, std::string& error) {
    size_t start = doc.find("<svg");
    // Skips longer element names that merely begin with "<svg".
    while (start != std::string_view::npos && start + 4 < doc.size() && doc[start + 4] != ' ' &&
           doc[start + 4] != '\n' && doc[start + 4] != '\t' && doc[start + 4] != '\r' &&
           doc[start + 4] != '>')
        start = doc.find("<svg", start + 4);
    if (start == std::string_view::npos) {
        error = "not an SVG document (no <svg> element)";
        return false;
    }
    const size_t end = doc.find('>', start);
    if (end == std::string_view::npos) {
        error = "damaged SVG document (unterminated <svg> element)";
        return false;
    }
    const std::string_view tag = doc.substr(start, end - start);
    float w = 0, h = 0;
    const bool hasW = Length(Attribute(tag, "width"), w);
    const bool hasH = Length(Attribute(tag, "height"), h);
    float vw = 0, vh = 0;
    const std::string box(Attribute(tag, "viewBox"));
    bool hasBox = false;
    if (!box.empty()) {
        // Four numbers separated by spaces or commas, of which the last two are the width and
        // height. Entries are set only up to `n`, so they may be read only when all four parsed.
        double v[4];
        const char* p = box.c_str();
        int n = 0;
        for (; n < 4; ++n) {
            while (*p == ' ' || *p == ',') ++p;
            char* next = nullptr;
            v[n] = std::strtod(p, &next);
            if (next == p) break;
            p = next;
        }
        if (n == 4 && v[2] > 0 && v[3] > 0 && v[2] <= kMaxLength && v[3] <= kMaxLength) {
            vw = static_cast<float>(v[2]);
            vh = static_cast<float>(v[3]);
            hasBox = true;
        }
    }
    // Kept as doubles so the range check comes before the narrowing. For width 48 and viewBox "0 0
    // 24 12", the height becomes 48 x 12 / 24 = 24. With "100%" for both sides the viewBox alone
    // decides, giving 24 x 12.
    double dw = 0, dh = 0;
    if (hasW && hasH) {
        dw = w;
        dh = h;
    } else if (hasBox) {
        // One given side keeps the viewBox's proportions.
        dw = hasW ? w : (hasH ? static_cast<double>(h) * vw / vh : vw);
        dh = hasH ? h : (hasW ? static_cast<double>(w) * vh / vw : vh);
    } else {
        error = "SVG document has no width, height or viewBox";
        return false;
    }
    // A derived side can leave the range though its inputs did not: width 1e6 with a viewBox of 1
    // x 1000 gives a height of 1e9.
    if (!(dw > 0 && dh > 0) || dw > kMaxLength || dh > kMaxLength) {
        error = "SVG document size out of range";
        return false;
    }
    width = static_cast<float>(dw);
    height = static_cast<float>(dh);
    return true;
}

}  // namespace vel
