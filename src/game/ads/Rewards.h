#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vel::game {

// What a watched rewarded ad grants. The value goes from the caller that asks for the ad, with the ad
// the manager shows, to the grant; its name is used only where outside text meets the code (a scene's
// or script's call, the stored "Reward", the state report).
enum class Reward { UnlockItem, Coins };

// The coins the coin reward grants.
inline constexpr int32_t kRewardedCoins = 500;

struct RewardName {
    Reward reward;
    std::string_view name;
};
inline constexpr RewardName kRewardNames[] = {{Reward::UnlockItem, "BuyItem"}, {Reward::Coins, "500Coins"}};

constexpr std::string_view NameOf(Reward reward) {
    for (const RewardName& r : kRewardNames) {
        if (r.reward == reward) return r.name;
    }
    return {};
}

constexpr std::optional<Reward> RewardNamed(std::string_view name) {
    for (const RewardName& r : kRewardNames) {
        if (r.name == name) return r.reward;
    }
    return std::nullopt;
}

}  // namespace vel::game
