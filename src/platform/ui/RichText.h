#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace vel {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the label's own colour
    Color color;
    float size = 0;  // canvas units; 0: the label's own size
    constexpr bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// The small markup of rich text labels:
//   <b>..</b>  <i>..</i>  <color=#RRGGBB>..</color> (also #RRGGBBAA and a few names: red, green,
//   blue, white, black, yellow, orange, grey)  <size=N>..</size>  and &lt; &gt; &amp; for the
//   characters themselves.
// Forgiving by design, because labels show text that authors and players write: a tag that is never
// closed lasts to the end of the text; a closing tag with nothing open, an unknown tag, a malformed
// value or a '<' that starts no tag is shown as written. Each kind nests on its own, so
// "<b><i>x</b>y</i>" is bold-italic x then italic y.
class RichText {
  public:
    // Runs of equal style, in order; adjacent runs always differ in style. Empty text gives no runs.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The runs of a label with rich text off: the whole text, literally.
    static std::vector<TextRun> Plain(std::string_view text);
    // Text that a rich label shows exactly as given (for names and other typed text).
    static std::string Escape(std::string_view plain);
    // The characters a label would show, without markup.
    static std::string Strip(std::string_view markup);
};

}  // namespace vel
