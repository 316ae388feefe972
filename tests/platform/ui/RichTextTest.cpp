/*
 * Checks the parser that turns markup into styled runs of text, the escaping that makes typed text
 * pass through it unchanged, and the UTF-8 helpers. The tests are mostly tables of an input and
 * its expected result. Bad input is not rejected: broken markup stays visible as text, and broken
 * bytes become replacement characters.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

namespace vel::test {
namespace {

// These helpers set one property on a default style. Runs are compared whole, so any other
// property the parser changed would fail the case.
TextStyle Bold() {
    TextStyle s;
    s.bold = true;
    return s;
}
TextStyle Italic() {
    TextStyle s;
    s.italic = true;
    return s;
}
TextStyle Coloured(Color c) {
    TextStyle s;
    // Set along with the colour, since a coloured run has to differ from one that no colour tag
    // touched.
    s.hasColor = true;
    s.color = c;
    return s;
}
TextStyle Sized(float n) {
    TextStyle s;
    s.size = n;
    return s;
}

TEST(RichTextTest, ParsesMarkupIntoStyledRuns) {
    const Color red{1, 0, 0, 1};
    TextStyle boldItalic = Bold();
    boldItalic.italic = true;
    TextStyle boldRed = Coloured(red);
    boldRed.bold = true;
    struct Case {
        std::string markup;
        std::vector<TextRun> runs;
    };
    // Neighbouring text of one style forms a single run, and empty markup gives no run at all. A
    // refused opening tag opens nothing, so in the "nope" case its closing tag shows as text too.
    // The two extra hex digits of a colour are its alpha: 80 is 128 of 255.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", {}}}},
        {"a <b>bold</b> word", {{"a ", {}}, {"bold", Bold()}, {" word", {}}}},
        {"<color=#FF0000>red</color>", {{"red", Coloured(red)}}},
        {"<color=red>red</color>", {{"red", Coloured(red)}}},
        {"<color=#FF000080>x</color>", {{"x", Coloured({1, 0, 0, 128 / 255.0f})}}},
        {"<size=60>big</size>", {{"big", Sized(60)}}},
        {"<b><color=#FF0000>both</color></b>", {{"both", boldRed}}},
        // Each kind nests on its own.
        {"<b><i>x</b>y</i>", {{"x", boldItalic}, {"y", Italic()}}},
        // A tag never closed lasts to the end.
        {"<b>unclosed", {{"unclosed", Bold()}}},
        // A closing tag with nothing open, unknown tags and bad values show as written.
        {"</b>x", {{"</b>x", {}}}},
        {"<u>x</u>", {{"<u>x</u>", {}}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", {}}}},
        {"<size=-3>x", {{"<size=-3>x", {}}}},
        {"<size=abc>x", {{"<size=abc>x", {}}}},
        {"a < b > c", {{"a < b > c", {}}}},
        {"<b", {{"<b", {}}}},
        {"1 <2", {{"1 <2", {}}}},
        // Character references for the markup characters themselves.
        {"&lt;b&gt; &amp; &unknown;", {{"<b> & &unknown;", {}}}},
        // Sizes are capped.
        {"<size=100000>x", {{"x", Sized(500)}}},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup), c.runs) << c.markup;
}

TEST(RichTextTest, EscapedTextShowsLiterally) {
    // "a&lt;b" is the case that needs the ampersand escaped as well: left alone, it would come
    // back as "a<b".
    for (std::string typed : {"<b>Ann", "a&lt;b", "</color>", "Tom & Jerry <3", "plain"}) {
        auto runs = RichText::Parse(RichText::Escape(typed));
        // An ASSERT, because the lines below index the first run and must not be reached without
        // one.
        ASSERT_EQ(runs.size(), 1u) << typed;
        EXPECT_EQ(runs[0].text, typed);
        EXPECT_EQ(runs[0].style, TextStyle{});
    }
    // Only the name is escaped, so the outer bold tags are stripped while the <i> within the name
    // survives as text.
    EXPECT_EQ(RichText::Strip("Welcome <b>" + RichText::Escape("<i>Zoe") + "</b>!"), "Welcome <i>Zoe!");
}

TEST(Utf8Test, InvalidSequencesBecomeReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    // A cut-off sequence that began correctly gives one replacement for the whole part, as with E6
    // 97. Where the second byte can't follow the first, as with E0 80, each byte gets its own. A
    // hex escape swallows any hex digits after it, so the letter following one must not be a to f.
    // The case with a NUL passes a length, since a plain literal would end there.
    const Case cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80"},
        {"a\x80z", "a" + R + "z"},                         // stray continuation byte
        {"\xC3", R},                                       // truncated at the end
        {"\xE6\x97z", R + "z"},                            // truncated: one replacement for the part
        {"\xC0\xAF", R + R},                               // overlong '/'
        {"\xE0\x80\xAF", R + R + R},                       // overlong, three bytes
        {"\xED\xA0\x80", R + R + R},                       // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},               // above U+10FFFF
        {"\xFF\xFE", R + R},                               // bytes that never occur
        {"\xF0\x9F\x98", R},                               // emoji cut short
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // a NUL is valid UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Sanitize(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.in)));
        // Ties the two functions together: text counts as valid exactly when Sanitize has nothing
        // to change.
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out);
    }
}

TEST(Utf8Test, CharacterCountsAndRemovalKeepWholeCharacters) {
    std::string s = "h\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // h é 日 😀
    EXPECT_EQ(Utf8::Length(s), 4u);
    // Lengths are 1, 2, 3 and 4 bytes, so two characters take 1 + 2 = 3; asking for more than the
    // four there are gives all 10 bytes.
    EXPECT_EQ(Utf8::PrefixBytes(s, 2), 3u);
    EXPECT_EQ(Utf8::PrefixBytes(s, 9), s.size());
    EXPECT_TRUE(Utf8::PopBack(s));
    EXPECT_EQ(s, "h\xC3\xA9\xE6\x97\xA5");
    EXPECT_TRUE(Utf8::PopBack(s));
    EXPECT_TRUE(Utf8::PopBack(s));
    EXPECT_EQ(s, "h");
    EXPECT_TRUE(Utf8::PopBack(s));
    // With the string empty, there is nothing to remove and the result says so.
    EXPECT_FALSE(Utf8::PopBack(s));
}

}  // namespace
}  // namespace vel::test
