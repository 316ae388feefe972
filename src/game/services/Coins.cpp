/*
 * Adds amounts to the stored coin balance and then calls the display callback kept with the
 * current world.
 */
#include "game/services/Coins.h"

#include "game/services/PrefKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

namespace {
struct CoinsPart : WorldPart {
    std::function<void()> shown;
};
}  // namespace

int32_t CreditCoins(int32_t amount) {
    const int32_t before = PlayerPrefs::GetInt(PrefKeys::TotalCash);
    const int32_t after = SaturatingAdd(before, amount);
    PlayerPrefs::SetInt(PrefKeys::TotalCash, after);
    if (World* world = World::CurrentOrNull(); world && world->Part<CoinsPart>().shown)
        world->Part<CoinsPart>().shown();
    // What was really added: 100 coins on a balance of 2147483600 stop at 2147483647 and return
    // 47.
    return static_cast<int32_t>(static_cast<int64_t>(after) - before);
}

void SetCoinsShown(std::function<void()> shown) {
    World::Current().Part<CoinsPart>().shown = std::move(shown);
}

}  // namespace vel::game
