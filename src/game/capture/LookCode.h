#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/dressup/Look.h"

namespace vel::game {

// A look written as a short code a player can pass to a friend: 15 letters and digits of an alphabet
// without look-alikes (no 0, O or Q; no 1, I or L; of 2/Z, 5/S, 8/B and U/V only the first), the last
// one a check character that catches any one mistyped character and nearly every swap of two
// neighbours. It holds the item of each category, the marks of the categories that count only once
// chosen, and the blush's strength in seven steps; a worn shade is put on whole.
//
// Reading forgives case, spaces and dashes, and reads Z, S, B and V as the characters they look like.
// It only says which items a code names: whether they may be worn (not locked) is the wearer's
// question, so a code never unlocks anything.
namespace LookCode {

inline constexpr std::string_view kAlphabet = "23456789ACDEFGHJKMNPRTUWXY";
inline constexpr size_t kLength = 15;

enum class Refusal {
    None,       // read
    Empty,      // nothing typed
    Length,     // too short or too long
    Character,  // a character no code has (a look-alike, a sign, a letter of another alphabet)
    Check,      // the check character does not match: a mistyped character
    Foreign,    // a well-formed code that is no look of this game (another version, out of range)
    Item,       // an item the catalogue does not have
};

std::string Encode(const Look& look);
// `body` (the code's first 14 characters) followed by its check character.
std::string WithCheck(std::string_view body);
// Reads `typed` against the scene's catalogue (its number of items in each category); `out` is set only
// when the code is read.
Refusal Decode(std::string_view typed, const std::array<int, kLookCategories>& catalogue, Look& out);

}  // namespace LookCode

}  // namespace vel::game
