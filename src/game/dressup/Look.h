#pragma once

#include <array>
#include <cstddef>

namespace vel::game {

// The wardrobe's categories in one fixed order: the seven dress-up lists, then the four make-up kinds.
// Saved outfits and look codes keep this order, so it only ever grows at its end.
enum class LookCategory {
    Dresses,
    Hair,
    Shoes,
    Bags,
    Eyeballs,
    Headbands,
    Necklaces,
    Blushes,
    Eyelashes,
    Eyebrows,
    Lipsticks
};
inline constexpr size_t kLookCategories = 11;
inline constexpr size_t kFirstMakeup = static_cast<size_t>(LookCategory::Blushes);

// What the character wears: the item of each category (-1: none shown), whether the player chose it
// (the mark the score count reads; the categories without a mark keep false), and the applied shades:
// the worn make-up drawn whole or only inside painted pieces, and the worn blush's strength.
struct Look {
    std::array<int, kLookCategories> items{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<bool, kLookCategories> picked{};
    std::array<bool, kLookCategories> whole{};
    float blush = 0;

    int& item(LookCategory c) { return items[static_cast<size_t>(c)]; }
    int item(LookCategory c) const { return items[static_cast<size_t>(c)]; }
    bool operator==(const Look&) const = default;
};

// A category's name as looks are printed and stored ("dresses", "hair", ... "lipsticks").
const char* LookCategoryName(size_t category);

}  // namespace vel::game
