#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Draw.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace vel {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label. With richText on, `text` is markup (see RichText); SetPlainText shows any text exactly
// as given, markup characters and all. Words wrap at the rectangle's width unless wrap is off; lines
// that do not fit the height still show (nothing is cut). Invalid UTF-8 shows as U+FFFD.
//
// The text is drawn into a picture once and that picture reused every frame; it is drawn again only
// when the text, the font, the size, the alignment, the width it wraps at or the screen scale change,
// or the colour when the markup has colours of its own (otherwise colour is a tint applied when drawn).
class Text : public Graphic {
  public:
    static void Describe(Schema<Text>& s);

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    std::shared_ptr<Font> font;  // none: DejaVu Sans (and its bold face for <b>)
    int fontSize = 40;           // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    // A text wider than the rectangle is drawn smaller, keeping its proportions, so that it fits the
    // width (names the player types, which no layout can know the length of).
    bool shrinkToFit = false;

    // Shows `plain` literally, whatever the richText flag.
    void SetPlainText(std::string_view plain);
    // The characters shown, without markup.
    std::string ShownText() const;
    // The styled runs shown.
    std::vector<TextRun> Runs() const;

    // The picture of the text as it is drawn now, drawing it first if it is out of date; null for
    // empty text or a font that cannot be opened.
    const std::shared_ptr<Sprite>& Rendered();
    // The size the text is drawn at on the screen, in pixels, as of the last layout (shrunk to fit
    // where it shrinks); drawing it first if it is out of date.
    Vec2 DrawnSize();
    // How many times any label drew its text into a picture (for tests and benchmarks).
    static uint64_t RasterCount();

    // A caret before the character at `index` of the shown text (-1: none), drawn in the text's
    // colour; set by an input field.
    void SetCaret(int index, float width) {
        caretIndex_ = index;
        caretWidth_ = width;
    }

    std::string FontFile() const;
    void DrawGraphic() override;
    void Inspect(StateReport& out) const override;

  private:
    struct Key {
        uint64_t textVersion = 0;  // changes with the text and the richText flag
        const Font* font = nullptr;
        int fontSize = 0;
        float scale = 0;
        float wrapWidth = 0;
        int lineAlign = 0;
        float lineSpacing = 0;
        bool baked = false;
        Color baseColor;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey();
    bool UsesOwnColours() const;

    // Parsed runs of the text last seen, so that an unchanged text is not parsed again either.
    std::string parsedText_;
    bool parsedRich_ = false;
    bool parsed_ = false;
    std::vector<TextRun> runs_;
    bool ownColours_ = false;
    uint64_t textVersion_ = 0;

    Key key_;
    bool hasKey_ = false;
    std::shared_ptr<Sprite> sprite_;
    Vec2 spriteSize_;
    int caretIndex_ = -1;
    float caretWidth_ = 3;
    void DrawCaret(float x, float y, float h, float sx);
};

}  // namespace vel
