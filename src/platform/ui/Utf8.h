#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// UTF-8 helpers for text shown on screen and typed by the player.
class Utf8 {
  public:
    // Replaces every ill-formed sequence (stray continuation bytes, truncated or overlong sequences,
    // surrogates, values above U+10FFFF) with U+FFFD, one replacement per maximal ill-formed part, so
    // that the font renderer only ever sees valid text.
    static std::string Sanitize(std::string_view text);
    static bool IsValid(std::string_view text);
    // Number of code points of valid UTF-8 text.
    static size_t Length(std::string_view text);
    // Byte length of the first `codePoints` code points (the whole text when it has fewer).
    static size_t PrefixBytes(std::string_view text, size_t codePoints);
    // Removes the last code point (all of its bytes); false when the text is empty.
    static bool PopBack(std::string& text);
    // Decodes the code point at `pos` of valid text and advances `pos` past it.
    static char32_t Next(std::string_view text, size_t& pos);
    static void Append(std::string& out, char32_t cp);

    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
};

}  // namespace vel
