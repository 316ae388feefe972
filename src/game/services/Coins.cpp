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

void CreditCoins(int32_t amount) {
    PlayerPrefs::SetInt(PrefKeys::TotalCash, SaturatingAdd(PlayerPrefs::GetInt(PrefKeys::TotalCash), amount));
    if (World* world = World::CurrentOrNull(); world && world->Part<CoinsPart>().shown)
        world->Part<CoinsPart>().shown();
}

void SetCoinsShown(std::function<void()> shown) {
    World::Current().Part<CoinsPart>().shown = std::move(shown);
}

}  // namespace vel::game
