// Spending coins from the stored balance.

#include <string>

#include "game/dressup/MainGameScript.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

bool MainGameScript::DeductMoney(int amount) {
    // A negative amount would add coins while reporting a purchase.
    if (amount < 0) {
        Log::Error("DeductMoney: refused a negative amount " + std::to_string(amount));
        return false;
    }
    const int32_t balance = PlayerPrefs::GetInt(PrefKeys::TotalCash);
    if (balance < amount) {
        ManagePopups::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.",
                                true);
        return false;
    }
    PlayerPrefs::SetInt(PrefKeys::TotalCash, balance - amount);
    return true;
}

}  // namespace vel::game
