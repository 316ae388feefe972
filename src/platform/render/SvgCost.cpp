#include "platform/render/SvgCost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace vel::SvgCost {

namespace {

// The rasteriser's costs on this machine (measured on documents made to be costly, rounded up): a
// pixel covered by a fill or a stroke (five rows of samples a pixel, blended), one edge crossing one
// row of samples, one dash of a dashed stroke (its outline made, sorted and filled).
constexpr double kPixelSeconds = 12e-9;
constexpr double kGradientPixelSeconds = 20e-9;
constexpr double kEdgeRowSeconds = 9e-9;
constexpr double kDashSeconds = 1e-6;
constexpr int kSampleRows = 5;
constexpr double kMaxCurvePieces = 1024;  // the rasteriser splits a curve in at most this many lines

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The value of an attribute of a tag, or of the same property in its style attribute.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = 0; (at = tag.find(name, at)) != std::string_view::npos; at += name.size()) {
        const bool starts =
            at > 0 && (Space(tag[at - 1]) || tag[at - 1] == ';' || tag[at - 1] == '"' || tag[at - 1] == '\'');
        size_t i = at + name.size();
        while (i < tag.size() && Space(tag[i])) ++i;
        if (!starts || i >= tag.size() || (tag[i] != '=' && tag[i] != ':')) continue;
        const bool inStyle = tag[i] == ':';
        ++i;
        while (i < tag.size() && Space(tag[i])) ++i;
        if (inStyle) {
            const size_t end = tag.find_first_of(";\"'", i);
            return tag.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        }
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// The numbers of a list ("0.5,2 3e1"), as the rasteriser reads them.
std::vector<double> Numbers(std::string_view s) {
    std::vector<double> out;
    std::string buffer(s);
    const char* p = buffer.c_str();
    while (*p) {
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.')) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        if (std::isfinite(v)) out.push_back(v);
        p = end;
    }
    return out;
}

double Number(std::string_view tag, std::string_view name, double fallback) {
    const auto v = Attribute(tag, name);
    if (!v) return fallback;
    const auto n = Numbers(*v);
    return n.empty() ? fallback : std::fabs(n[0]);
}

// How much a transform enlarges what it holds: the largest stretch of scale() and matrix(); moves,
// rotations and skews the rest.
double TransformScale(std::string_view tag) {
    const auto t = Attribute(tag, "transform");
    if (!t) return 1;
    double scale = 1;
    for (size_t at = 0; at < t->size();) {
        const size_t open = t->find('(', at);
        if (open == std::string_view::npos) break;
        const size_t close = t->find(')', open);
        std::string_view name = t->substr(at, open - at);
        while (!name.empty() && (Space(name.front()) || name.front() == ',')) name.remove_prefix(1);
        while (!name.empty() && Space(name.back())) name.remove_suffix(1);
        const auto v = Numbers(
            t->substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
        if (name == "scale" && !v.empty())
            scale *= std::max(std::fabs(v[0]), v.size() > 1 ? std::fabs(v[1]) : std::fabs(v[0]));
        else if (name == "matrix" && v.size() >= 4)
            scale *= std::max({std::hypot(v[0], v[1]), std::hypot(v[2], v[3]), 1e-9});
        if (close == std::string_view::npos) break;
        at = close + 1;
    }
    return scale;
}

// What the styles a group passes down say, and the scale its transforms give.
struct Inherited {
    double scale = 1;
    bool stroked = false;
    double strokeWidth = 1;
    double dashPeriod = 0;  // 0: not dashed
};

// An outline in user units: its length (along its control points, which is at least the curve's), its
// extent, and the lines the rasteriser makes of it.
struct Outline {
    double length = 0;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    double straight = 0, curves = 0;
    void Add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    double Width() const { return x1 >= x0 ? x1 - x0 : 0; }
    double Height() const { return y1 >= y0 ? y1 - y0 : 0; }
};

// A path's outline: each command's points taken in turn (relative ones from the pen), curves kept
// apart, since the rasteriser splits each into lines.
Outline PathOutline(std::string_view d) {
    Outline o;
    double px = 0, py = 0;
    char command = 'M';
    std::string buffer(d);
    const char* p = buffer.c_str();
    std::vector<double> args;
    auto flush = [&] {
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const size_t per = c == 'H' || c == 'V'   ? 1
                           : c == 'C'             ? 6
                           : c == 'S' || c == 'Q' ? 4
                           : c == 'A'             ? 7
                                                  : 2;
        for (size_t i = 0; i + per <= args.size(); i += per) {
            // The points of one segment, relative ones from where the pen was at its start.
            const double bx = relative ? px : 0, by = relative ? py : 0;
            double pts[6];
            size_t count = 0;
            if (c == 'H') {
                pts[0] = bx + args[i], pts[1] = py, count = 1;
            } else if (c == 'V') {
                pts[0] = px, pts[1] = by + args[i], count = 1;
            } else if (c == 'A') {
                pts[0] = bx + args[i + 5], pts[1] = by + args[i + 6], count = 1;
            } else {
                for (size_t k = 0; k + 1 < per; k += 2, ++count) {
                    pts[2 * count] = bx + args[i + k];
                    pts[2 * count + 1] = by + args[i + k + 1];
                }
            }
            double x = px, y = py;
            for (size_t k = 0; k < count; ++k) {
                o.length += std::hypot(pts[2 * k] - x, pts[2 * k + 1] - y);
                x = pts[2 * k];
                y = pts[2 * k + 1];
                o.Add(x, y);
            }
            if (c == 'C' || c == 'S' || c == 'Q' || c == 'T' || c == 'A')
                o.curves += 1;
            else if (c != 'M' || i > 0)
                o.straight += 1;
            px = x;
            py = y;
        }
        args.clear();
    };
    while (*p) {
        if (std::isalpha(static_cast<unsigned char>(*p)) && *p != 'e' && *p != 'E') {
            flush();
            command = *p++;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            if (end != p) {
                if (std::isfinite(v)) args.push_back(v);
                p = end;
                continue;
            }
        }
        ++p;
    }
    flush();
    return o;
}

Outline ShapeOutline(std::string_view name, std::string_view tag) {
    Outline o;
    if (name == "path") {
        if (const auto d = Attribute(tag, "d")) o = PathOutline(*d);
    } else if (name == "polyline" || name == "polygon") {
        const auto v = Numbers(Attribute(tag, "points").value_or(""));
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            if (i >= 2) o.length += std::hypot(v[i] - v[i - 2], v[i + 1] - v[i - 1]);
            o.Add(v[i], v[i + 1]);
            o.straight += 1;
        }
    } else if (name == "rect") {
        const double x = Number(tag, "x", 0), y = Number(tag, "y", 0);
        const double w = Number(tag, "width", 0), h = Number(tag, "height", 0);
        o.Add(x, y);
        o.Add(x + w, y + h);
        o.length = 2 * (w + h);
        o.straight = 4;
        o.curves = 4;  // rounded corners
    } else if (name == "circle" || name == "ellipse") {
        const double r = Number(tag, "r", 0);
        const double rx = name == "circle" ? r : Number(tag, "rx", 0);
        const double ry = name == "circle" ? r : Number(tag, "ry", 0);
        const double cx = Number(tag, "cx", 0), cy = Number(tag, "cy", 0);
        o.Add(cx - rx, cy - ry);
        o.Add(cx + rx, cy + ry);
        o.length = 2 * std::numbers::pi * std::max(rx, ry);
        o.curves = 4;
    } else if (name == "line") {
        const double x1 = Number(tag, "x1", 0), y1 = Number(tag, "y1", 0);
        const double x2 = Number(tag, "x2", 0), y2 = Number(tag, "y2", 0);
        o.Add(x1, y1);
        o.Add(x2, y2);
        o.length = std::hypot(x2 - x1, y2 - y1);
        o.straight = 1;
    }
    return o;
}

bool IsShape(std::string_view name) {
    return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
           name == "polyline" || name == "polygon";
}

// The group styles a tag passes on to what it holds.
Inherited Pass(const Inherited& outer, std::string_view tag) {
    Inherited in = outer;
    in.scale *= TransformScale(tag);
    if (const auto s = Attribute(tag, "stroke")) in.stroked = *s != "none" && !s->empty();
    if (const auto w = Attribute(tag, "stroke-width")) {
        const auto n = Numbers(*w);
        if (!n.empty()) in.strokeWidth = std::fabs(n[0]);
    }
    if (const auto dash = Attribute(tag, "stroke-dasharray")) {
        const auto n = Numbers(*dash);
        double sum = 0;
        for (double v : n) sum += std::fabs(v);
        // An odd list repeats once to make pairs.
        in.dashPeriod = n.size() % 2 ? 2 * sum : sum;
        if (*dash == "none") in.dashPeriod = 0;
    }
    return in;
}

}  // namespace

Estimate Of(std::string_view doc, double unitsWide, double unitsHigh, int pw, int ph) {
    Estimate e;
    double unit = std::max(unitsWide > 0 ? pw / unitsWide : 1.0, unitsHigh > 0 ? ph / unitsHigh : 1.0);
    bool rootSeen = false;
    const double pictureArea = static_cast<double>(pw) * ph;
    std::vector<Inherited> groups{Inherited{}};
    size_t line = 1, counted = 0;
    for (size_t at = doc.find('<'); at != std::string_view::npos; at = doc.find('<', at + 1)) {
        for (; counted < at; ++counted) line += doc[counted] == '\n';
        const size_t end = doc.find('>', at + 1);
        if (end == std::string_view::npos) break;
        const std::string_view tag = doc.substr(at + 1, end - at - 1);
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') continue;
        if (tag[0] == '/') {
            if (tag.substr(1, 1) == "g" && groups.size() > 1) groups.pop_back();
            continue;
        }
        size_t n = 0;
        while (n < tag.size() && !Space(tag[n]) && tag[n] != '/') ++n;
        const std::string_view name = tag.substr(0, n);
        const bool closed = tag.back() == '/';
        if (name == "svg" && !rootSeen) {
            // Coordinates are in the viewBox's units where the root has one.
            rootSeen = true;
            const auto box = Numbers(Attribute(tag, "viewBox").value_or(""));
            if (box.size() == 4 && box[2] > 0 && box[3] > 0) unit = std::max(pw / box[2], ph / box[3]);
        }
        const Inherited style = Pass(groups.back(), tag);
        if ((name == "g" || name == "svg") && !closed) {
            groups.push_back(style);
            continue;
        }
        if (!IsShape(name)) continue;
        const Outline o = ShapeOutline(name, tag);
        const double s = unit * style.scale;
        const double widthPx = std::min(o.Width() * s, static_cast<double>(pw) * 4);
        const double heightPx = std::min(o.Height() * s, static_cast<double>(ph));
        const double lengthPx = o.length * s;
        const double pieces =
            o.straight + o.curves * std::clamp(std::sqrt(std::max(lengthPx, 1.0)), 1.0, kMaxCurvePieces);
        // What the rasteriser does for it, in three parts: pixels covered, edge rows (an edge is
        // worked on over the rows it spans, so their sum is at most the outline's length in pixels,
        // plus a row each), and dashes.
        double pixels = 0, edgeRows = 0, dashes = 0;
        bool gradient = false;
        const auto fill = Attribute(tag, "fill");
        if (name != "line" && name != "polyline" && !(fill && *fill == "none")) {
            gradient = fill && fill->find("url(") != std::string_view::npos;
            pixels += std::min(widthPx * heightPx, pictureArea);
            edgeRows += pieces + lengthPx;
        }
        const double strokePx = style.strokeWidth * s;
        if (style.stroked && strokePx > 0) {
            // The band along the outline, both its sides, and the joins and caps across its width.
            pixels += std::min(lengthPx * strokePx, pictureArea * 4);
            edgeRows += 2 * lengthPx + 4 * pieces * std::min(strokePx, static_cast<double>(ph));
            if (style.dashPeriod > 0) dashes = lengthPx / std::max(style.dashPeriod * s, 1e-9);
        }
        const double pixelSeconds = pixels * (gradient ? kGradientPixelSeconds : kPixelSeconds);
        const double edgeSeconds = edgeRows * kSampleRows * kEdgeRowSeconds;
        const double dashSeconds = dashes * kDashSeconds;
        const double seconds = pixelSeconds + edgeSeconds + dashSeconds;
        auto count = [](double v) { return std::to_string(static_cast<long long>(std::min(v, 9e18))); };
        std::string what;
        if (dashSeconds >= pixelSeconds && dashSeconds >= edgeSeconds)
            what = count(dashes) + " dashes";
        else if (edgeSeconds >= pixelSeconds)
            what = count(pieces) + " edges over " + count(edgeRows) + " rows";
        else
            what = count(pixels) + " pixels covered";
        e.seconds += seconds;
        if (seconds > e.worstSeconds) {
            e.worstSeconds = seconds;
            e.worstLine = line;
            e.worstWhat.assign(1, '<');
            e.worstWhat.append(name).append(">: ").append(what);
        }
    }
    return e;
}

}  // namespace vel::SvgCost
