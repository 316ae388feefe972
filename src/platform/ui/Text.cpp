/*
 * Turns a label's text into a sprite and draws it, parsing and rasterising again only when
 * something the picture depends on has changed. Rendered takes a snapshot of those inputs from
 * CurrentKey, compares it with the key of the sprite it holds, and calls TextRaster::Render only
 * when they differ. DrawnSize and DrawGraphic both go through Rendered and then convert raster
 * pixels to screen pixels. A caret, when set, is measured separately and drawn after the text.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextRaster.h"
#include "platform/ui/Utf8.h"

namespace vel {
namespace {

uint64_t rasterCount = 0;

// The anchors are listed row by row, so the remainder by 3 is the column and the quotient the row:
// MiddleRight is 5, column 2 and row 1. The column is later cast to LineAlign, so both enums must
// keep their order.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

std::vector<TextRun> ParseShown(std::string_view text, bool rich) {
    std::string clean = Utf8::IsValid(text) ? std::string(text) : Utf8::Sanitize(text);
    return rich ? RichText::Parse(clean) : RichText::Plain(clean);
}

}  // namespace

VEL_REGISTER(Text);

void Text::Describe(Schema<Text>& s) {
    DescribeGraphic(s);
    s.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Enum("alignment", &Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("shrinkToFit", &Text::shrinkToFit);
}

void Text::SetPlainText(std::string_view plain) {
    text = richText ? RichText::Escape(plain) : std::string(plain);
}

std::string Text::ShownText() const {
    std::string out;
    for (const auto& r : Runs()) out += r.text;
    return out;
}

std::vector<TextRun> Text::Runs() const {
    return ParseShown(text, richText);
}

uint64_t Text::RasterCount() {
    return rasterCount;
}

std::string Text::FontFile() const {
    return font && !font->file.empty() ? font->file : TextRaster::DefaultFontFile();
}

bool Text::UsesOwnColours() const {
    for (const auto& r : runs_)
        if (r.style.hasColor) return true;
    return false;
}

Text::Key Text::CurrentKey() {
    // The full text is compared only here; the key then carries a version number in its place.
    if (!parsed_ || parsedRich_ != richText || parsedText_ != text) {
        runs_ = ParseShown(text, richText);
        parsedText_ = text;
        parsedRich_ = richText;
        parsed_ = true;
        ownColours_ = UsesOwnColours();
        ++textVersion_;
    }
    Key k;
    k.textVersion = textVersion_;
    k.font = font.get();
    k.fontSize = fontSize;
    k.scale = canvasScale();
    // Layout sizes are canvas units times the canvas scale, so they only change with the layout.
    float unscaledWidth = pixelScale().x != 0 ? screenRect().w / pixelScale().x : 0;
    // In raster pixels: a rectangle 300 screen pixels wide at pixel scale 3 and canvas scale 2 is
    // 100 units, so it wraps at 200. Rounding keeps tiny float differences from forcing a redraw.
    k.wrapWidth = wrap ? std::round(unscaledWidth * canvasScale()) : 0;
    k.lineAlign = Column(alignment);
    k.lineSpacing = lineSpacing;
    k.baked = ownColours_;
    // The colour enters the key only when it is drawn into the picture. Its alpha stays 1 because
    // DrawGraphic applies the real one, so fading a label never redraws it.
    if (k.baked) k.baseColor = {color.r, color.g, color.b, 1};
    return k;
}

const std::shared_ptr<Sprite>& Text::Rendered() {
    Key k = CurrentKey();
    if (hasKey_ && k == key_) return sprite_;
    // Stored before drawing, so a failure is kept as a null sprite and not tried again until an
    // input changes.
    key_ = k;
    hasKey_ = true;
    sprite_.reset();
    if (runs_.empty() || fontSize <= 0) return sprite_;

    TextRasterParams p;
    p.fontFile = FontFile();
    p.boldFontFile = font && !font->file.empty() ? std::string() : TextRaster::DefaultBoldFontFile();
    p.unitScale = k.scale;
    p.pixelSize = fontSize * k.scale;
    p.wrapWidth = k.wrapWidth;
    p.align = static_cast<LineAlign>(k.lineAlign);
    p.lineSpacing = lineSpacing;
    p.baseColor = k.baked ? k.baseColor : Color::White();
    Image image;
    std::string error;
    ++rasterCount;
    if (!TextRaster::Render(runs_, p, image, error) || image.Empty()) return sprite_;
    spriteSize_ = {static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite_ = Sprite::FromWholeImage(std::move(image));
    if (sprite_) sprite_->name = "text:" + (object() ? object()->Path() : std::string());
    return sprite_;
}

Vec2 Text::DrawnSize() {
    const auto& sprite = Rendered();
    float sx = canvasScale() != 0 ? pixelScale().x / canvasScale() : 1;
    float sy = canvasScale() != 0 ? pixelScale().y / canvasScale() : 1;
    Vec2 size = sprite ? spriteSize_ : Vec2{0, 0};
    float w = size.x * sx, h = size.y * sy;
    const Rect& r = screenRect();
    // A caret turns shrinking off, because its place is measured at full size. Otherwise 400 by 50
    // in a rectangle 200 wide becomes 200 by 25.
    if (shrinkToFit && caretIndex_ < 0 && w > r.w && r.w > 0) {
        h *= r.w / w;
        w = r.w;
    }
    return {w, h};
}

void Text::DrawGraphic() {
    const auto& sprite = Rendered();
    const Vec2 drawn = DrawnSize();
    float w = drawn.x, h = drawn.y;
    float sx = canvasScale() != 0 ? pixelScale().x / canvasScale() : 1;
    float sy = canvasScale() != 0 ? pixelScale().y / canvasScale() : 1;
    const Rect& r = screenRect();
    // Column 0, 1 or 2 puts none, half or all of the spare width on the left; text wider than the
    // rectangle makes it negative and, when centred, sticks out evenly.
    float x = r.x + (r.w - w) * 0.5f * Column(alignment);
    float y = r.y + (r.h - h) * 0.5f * Row(alignment);
    Color tint = key_.baked ? Color{1, 1, 1, color.a} * stateTint : DrawColor();
    if (sprite && tint.a > 0) Draw::Picture(*sprite, Rect{x, y, w, h}, tint);
    if (caretIndex_ >= 0) {
        TextRasterParams p;
        p.fontFile = FontFile();
        p.pixelSize = fontSize * canvasScale();
        float lineH = TextRaster::LineHeight(p) * sy;
        // Without a picture h is 0, so the caret is aligned by its own line height instead.
        if (!sprite) y = r.y + (r.h - lineH) * 0.5f * Row(alignment);
        std::string shown = ShownText();
        // The caret index counts characters but resize needs bytes: after a leading é, index 1 is
        // byte 2.
        shown.resize(Utf8::PrefixBytes(shown, static_cast<size_t>(caretIndex_)));
        DrawCaret(x + TextRaster::MeasureWidth(shown, p) * sx, y, lineH, sx);
    }
}

void Text::DrawCaret(float x, float y, float h, float sx) {
    float w = std::max(1.0f, caretWidth_ * canvasScale() * sx);
    Draw::FillRect(Rect{x, y, w, h}, DrawColor());
}

void Text::Inspect(StateReport& out) const {
    Graphic::Inspect(out);
    out.Set("text", ShownText());
}

}  // namespace vel
