#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "game/dressup/Category.h"
#include "game/dressup/Look.h"

namespace vel::game {

// A look written as a short code a player can pass to a friend: letters and digits of an alphabet
// without look-alikes (no 0, O or Q; no 1, I or L; of 2/Z, 5/S, 8/B and U/V only the first), the last
// one a check character that catches any one mistyped character and nearly every swap of two
// neighbours. It holds, category by category of the table, the worn item, the mark of a category that
// counts only once chosen, and a rubbed-in shade's strength in seven steps; a worn make-up shade is put
// on whole. The game's table makes codes of 15 characters; one more row fits in 16.
//
// Reading forgives case, spaces and dashes, and reads Z, S, B and V as the characters they look like.
// It only says which items a code names: whether they may be worn (not locked) is the wearer's
// question, so a code never unlocks anything.
namespace LookCode {

inline constexpr std::string_view kAlphabet = "23456789ACDEFGHJKMNPRTUWXY";
// The longest code a table may make; a table whose looks need more bits has no codes.
inline constexpr size_t kMaxLength = 16;

enum class Refusal {
    None,       // read
    Empty,      // nothing typed
    Length,     // too short or too long
    Character,  // a character no code has (a look-alike, a sign, a letter of another alphabet)
    Check,      // the check character does not match: a mistyped character
    Foreign,    // a well-formed code that is no look of this game (another version, out of range)
    Item,       // an item the catalogue does not have
};

// The length of the codes of `table`'s looks, the check character included.
size_t Length(std::span<const WardrobeCategory> table = WardrobeCategories());
std::string Encode(const Look& look, std::span<const WardrobeCategory> table = WardrobeCategories());
// `body` (a code without its last character) followed by its check character.
std::string WithCheck(std::string_view body);
// Reads `typed` against the scene's catalogue (its number of items in each category of `table`);
// `out` is set only when the code is read.
Refusal Decode(std::string_view typed, std::span<const int> catalogue, Look& out,
               std::span<const WardrobeCategory> table = WardrobeCategories());

}  // namespace LookCode

}  // namespace vel::game
