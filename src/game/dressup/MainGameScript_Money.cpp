// Spending coins from the stored balance, through the coin service.

#include <string>

#include "game/dressup/MainGameScript.h"
#include "game/services/Coins.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

namespace {
// What a player who cannot afford an item is told.
constexpr const char* kCannotAffordHeading = "Insufficient Funds";
constexpr const char* kCannotAffordText = "You do not have enough gems to perform this action.";
}  // namespace

bool MainGameScript::DeductMoney(int amount) {
    // A negative amount would add coins while reporting a purchase.
    if (amount < 0) {
        Log::Error("DeductMoney: refused a negative amount " + std::to_string(amount));
        return false;
    }
    if (PlayerPrefs::GetInt(PrefKeys::TotalCash) < amount) {
        // The players' text calls the coins gems here, as it always has.
        ManagePopups::ShowPopup(kCannotAffordHeading, kCannotAffordText, /*storeButton=*/true);
        return false;
    }
    CreditCoins(-amount);
    return true;
}

}  // namespace vel::game
