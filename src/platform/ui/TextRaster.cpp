/*
 * Lays styled runs out into lines of measured pieces and blends each piece's SDL_ttf picture into
 * one RGBA image. Render builds a Layout, which splits the runs into words and spaces, wraps them
 * and gives each line its metrics; Render then sizes the image from those lines and draws them
 * from top to bottom. Layout and the measuring functions get fonts from a cache that belongs to
 * the current World, or from a static one when there is none. The cache owns the fonts, so its
 * callers must not close them.
 */
#include "platform/ui/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/content/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vel {
namespace {

struct FontKey {
    std::string file;
    int px;
    int style;
    bool operator<(const FontKey& o) const {
        return std::tie(file, px, style) < std::tie(o.file, o.px, o.style);
    }
};

// Open fonts by file, pixel size and synthetic style, kept for the engine's life (labels reuse a few
// sizes) and closed with it.
class FontCache : public WorldPart {
  public:
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only to
    // pair with this cache's own successful TTF_Init.
    ~FontCache() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (initialised_) TTF_Quit();
    }

    TTF_Font* Open(const std::string& file, int px, int style, std::string& error) {
        if (!initialised_) {
            if (TTF_Init() != 0) {
                error = std::string("font renderer: ") + TTF_GetError();
                return nullptr;
            }
            initialised_ = true;
        }
        // The clamped size is part of the key, so requests for 600 and 900 pixels share the 512
        // entry and a size of 0 opens as 1.
        FontKey key{file, std::clamp(px, 1, TextRaster::kMaxPixelSize), style};
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            // A null entry is an earlier failure; the caller gets an error again, but the file is
            // not reopened and nothing more is logged.
            if (!it->second) error = "cannot open font " + file;
            return it->second;
        }
        TTF_Font* f = TTF_OpenFont(file.c_str(), key.px);
        if (f) {
            TTF_SetFontStyle(f, style);
        } else {
            error = "cannot open font " + file + ": " + TTF_GetError();
            Log::Error(error);
        }
        fonts_[key] = f;  // a failure is remembered too, and reported once
        return f;
    }

  private:
    std::map<FontKey, TTF_Font*> fonts_;
    bool initialised_ = false;
};

TTF_Font* OpenFont(const std::string& file, int px, int style, std::string& error) {
    static FontCache outside;  // text drawn while no engine runs (a tool's check), closed at exit
    World* world = World::CurrentOrNull();
    return (world ? world->Part<FontCache>() : outside).Open(file, px, style, error);
}

// A word or a stretch of spaces in one font and colour. x is its offset from the line's left edge
// before alignment, w its measured width, both in pixels.
struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    Color color;
    int x = 0, w = 0;
};

// width grows as pieces are added; the vertical metrics stay 0 until Finish sets them.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0, descent = 0, skip = 0;
};

// Breaks runs into lines. It holds the parameters by reference, so they must outlive it, and it
// serves one Build, which appends to lines_ without clearing them.
class Layout {
  public:
    Layout(const TextRasterParams& p) : p_(p) {}

    bool Build(const std::vector<TextRun>& runs, std::string& error) {
        // The base font is needed even if no run uses it: Finish starts each line from its
        // metrics, which gives an empty line its height.
        base_ = Font(TextStyle{}, error);
        if (!base_) return false;
        lines_.emplace_back();
        for (const auto& run : runs) {
            TTF_Font* f = Font(run.style, error);
            if (!f) return false;
            Color c = run.style.hasColor ? run.style.color : p_.baseColor;
            AddRun(run.text, f, c);
        }
        for (auto& l : lines_) Finish(l);
        return true;
    }

    const std::vector<Line>& lines() const { return lines_; }
    TTF_Font* base() const { return base_; }

  private:
    TTF_Font* Font(const TextStyle& st, std::string& error) {
        // A run's own size is in canvas units while pixelSize is already in pixels: size 20 at a
        // unit scale of 1.5 opens a 30 pixel font.
        float px = st.size > 0 ? st.size * p_.unitScale : p_.pixelSize;
        int size = static_cast<int>(std::lround(px));
        int style = st.italic ? TTF_STYLE_ITALIC : 0;
        std::string file = p_.fontFile;
        if (st.bold) {
            // With a bold file the style bit stays off, or SDL_ttf would thicken a face that is
            // already bold.
            if (p_.boldFontFile.empty())
                style |= TTF_STYLE_BOLD;
            else
                file = p_.boldFontFile;
        }
        return OpenFont(file, size, style, error);
    }

    // Cuts a run into alternating stretches of blanks and other characters, so "ab  cd" becomes
    // "ab", two spaces and "cd". Each line feed starts a line, so two in a row leave an empty one
    // between them.
    void AddRun(const std::string& text, TTF_Font* f, Color c) {
        size_t i = 0;
        while (i < text.size()) {
            char ch = text[i];
            if (ch == '\n') {
                lines_.emplace_back();
                ++i;
                continue;
            }
            bool space = ch == ' ' || ch == '\t';
            size_t j = i;
            std::string token;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ' || text[j] == '\t') == space) {
                // Looking at single bytes is enough, since every byte of a multi-byte UTF-8
                // character is 0x80 or above and can't be mistaken for a blank or control
                // character. The unsigned cast below keeps such bytes from comparing as negative.
                char t = text[j++];
                if (t == '\t') t = ' ';
                // Other control characters draw as boxes in most fonts; leave them out.
                if (static_cast<unsigned char>(t) < 0x20 || t == 0x7F) continue;
                token += t;
            }
            i = j;
            if (!token.empty()) Add(std::move(token), f, c, space);
        }
    }

    void Add(std::string token, TTF_Font* f, Color c, bool space) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, token.c_str(), &w, &h);
        Line* line = &lines_.back();
        // Only words wrap; spaces may run past the limit. With a limit of 100, a line at 80 takes
        // a word of 20 but wraps one of 21. A word wider than the limit is never split and simply
        // overflows. A style change inside a word makes two tokens, so a line can break there too.
        if (!space && p_.wrapWidth > 0 && !line->pieces.empty() && line->width + w > p_.wrapWidth) {
            // Spaces left at the break would widen the line and push it off centre or away from
            // the right edge. Lines that end at a line feed keep theirs.
            TrimTrailingSpace(*line);
            lines_.emplace_back();
            line = &lines_.back();
        }
        Piece piece{std::move(token), f, c, line->width, w};
        line->width += w;
        line->pieces.push_back(std::move(piece));
    }

    void TrimTrailingSpace(Line& line) {
        while (!line.pieces.empty() && line.pieces.back().text.find_first_not_of(' ') == std::string::npos) {
            line.width -= line.pieces.back().w;
            line.pieces.pop_back();
        }
    }

    void Finish(Line& l) {
        l.ascent = TTF_FontAscent(base_);
        // SDL_ttf reports the descent as a negative number; it is negated so that max picks the
        // deepest font.
        l.descent = -TTF_FontDescent(base_);
        l.skip = TTF_FontLineSkip(base_);
        for (const auto& pc : l.pieces) {
            l.ascent = std::max(l.ascent, TTF_FontAscent(pc.font));
            l.descent = std::max(l.descent, -TTF_FontDescent(pc.font));
            l.skip = std::max(l.skip, TTF_FontLineSkip(pc.font));
        }
    }

    const TextRasterParams& p_;
    TTF_Font* base_ = nullptr;
    std::vector<Line> lines_;
};

// Draws `src` (any SDL format) over `dst` at (x, y), blending by alpha.
void Blend(SDL_Surface* src, Image& dst, int x0, int y0) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        int dy = y0 + y;
        // Pixels outside the image are dropped, which matters when Render has capped its size or a
        // glyph reaches past its measured box.
        if (dy < 0 || dy >= dst.height) continue;
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = row + x * 4;
            uint8_t* d = dst.Pixel(dx, dy);
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            // Colours are not premultiplied, so each is weighted by its alpha and divided by the
            // resulting one. A half-opaque source over an empty pixel gives 0.5 alpha and keeps
            // its full colour.
            float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

SDL_Color ToSdl(Color c) {
    return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
}

}  // namespace

bool TextRaster::Render(const std::vector<TextRun>& runs, const TextRasterParams& params, Image& out,
                        std::string& error) {
    out = Image{};
    Layout layout(params);
    if (!layout.Build(runs, error)) return false;
    const auto& lines = layout.lines();
    int width = 0;
    float height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        width = std::max(width, lines[i].width);
        // The last line counts only its ink height, so no spacing is added below it. Two lines
        // with skip 24, spacing 1.5, ascent 19 and descent 5 make 36 + 24 = 60.
        height +=
            i + 1 < lines.size() ? lines[i].skip * params.lineSpacing : lines[i].ascent + lines[i].descent;
    }
    // Text without width is a success with an empty image, which Text::Rendered treats as having
    // no picture.
    if (width <= 0) return true;
    out.width = std::min(width, kMaxSide);
    out.height = std::clamp(static_cast<int>(std::ceil(height)), 1, kMaxSide);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    float top = 0;
    for (const auto& line : lines) {
        if (top >= out.height) break;
        int x = params.align == LineAlign::Left     ? 0
                : params.align == LineAlign::Center ? (width - line.width) / 2
                                                    : width - line.width;
        for (const auto& pc : line.pieces) {
            // Spaces leave no ink, and the next piece's x already includes their width.
            if (pc.text.find_first_not_of(' ') == std::string::npos) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(pc.font, pc.text.c_str(), ToSdl(pc.color));
            if (!s) continue;
            // Puts all pieces on one baseline: in a line with ascent 30, a piece with ascent 20
            // starts 10 pixels lower.
            int y = static_cast<int>(std::lround(top)) + line.ascent - TTF_FontAscent(pc.font);
            Blend(s, out, x + pc.x, y);
            SDL_FreeSurface(s);
        }
        top += line.skip * params.lineSpacing;
    }
    return true;
}

float TextRaster::MeasureWidth(const std::string& text, const TextRasterParams& params) {
    std::string error;
    TTF_Font* f = OpenFont(params.fontFile, static_cast<int>(std::lround(params.pixelSize)), 0, error);
    if (!f || text.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

float TextRaster::LineHeight(const TextRasterParams& params) {
    std::string error;
    TTF_Font* f = OpenFont(params.fontFile, static_cast<int>(std::lround(params.pixelSize)), 0, error);
    // Without a font the pixel size stands in, so a caret still has a height.
    return f ? static_cast<float>(TTF_FontHeight(f)) : params.pixelSize;
}

bool TextRaster::CheckFont(const std::string& file, std::string& error) {
    // Works outside the cache, with its own init and quit pair, so a file that fails here is not
    // remembered as a failed font.
    if (TTF_Init() != 0) {
        error = std::string("font renderer: ") + TTF_GetError();
        return false;
    }
    bool ok = false;
    if (TTF_Font* f = TTF_OpenFont(file.c_str(), 32); !f) {
        error = std::string("cannot be opened as a font (") + TTF_GetError() + ")";
    } else {
        // A sample of the letters the game writes most; every one of its texts would be blank if this is.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Velmora 0123", SDL_Color{0, 0, 0, 255});
        if (!s) {
            error = std::string("draws no text (") + TTF_GetError() + ")";
        } else {
            SDL_LockSurface(s);
            for (int y = 0; y < s->h && !ok; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                    static_cast<size_t>(y) * s->pitch);
                // One pixel with any alpha is enough to pass. Blended surfaces have 32-bit pixels,
                // and rows are stepped by pitch because they may be padded.
                for (int x = 0; x < s->w && !ok; ++x) ok = ((row[x] & s->format->Amask) != 0);
            }
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
            if (!ok) error = "draws nothing: its letters are blank";
        }
        TTF_CloseFont(f);
    }
    TTF_Quit();
    return ok;
}

namespace {
// The content's own copy of a default face, so that every front end (a browser too) finds it; the
// system's copy only where no content is loaded.
std::string DefaultFace(const char* name) {
    if (const AssetStore* store = AssetStore::Current()) return (store->Root() / "fonts" / name).string();
    return std::string("/usr/share/fonts/truetype/dejavu/") + name;
}
}  // namespace

std::string TextRaster::DefaultFontFile() {
    return DefaultFace("DejaVuSans.ttf");
}

std::string TextRaster::DefaultBoldFontFile() {
    return DefaultFace("DejaVuSans-Bold.ttf");
}

}  // namespace vel
