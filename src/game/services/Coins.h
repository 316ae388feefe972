#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace vel::game {

// A counter of the 32-bit store plus an amount, held at the ends of the range: a full balance stays
// full instead of wrapping to a negative number (and a debt never wraps to riches).
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The one way coins reach the player's balance (a reward, a prize, a price paid as a negative amount):
// the stored balance, held at the ends of its range. What shows the balance (the menu's label) hears of
// each change through the callback it set for its engine, so that whoever credits needs to know nothing
// of the screens. Returns what the balance actually changed by.
int32_t CreditCoins(int32_t amount);
// The balance's display for the current engine: called after every credit; empty for none.
void SetCoinsShown(std::function<void()> shown);

}  // namespace vel::game
