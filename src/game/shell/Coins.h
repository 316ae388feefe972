#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vel::game {

// A counter of the 32-bit store plus an amount, held at the ends of the range: a full balance stays
// full instead of wrapping to a negative number (and a debt never wraps to riches).
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace vel::game
