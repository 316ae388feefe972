#include <string>

#include "game/ads/AdsInappManager.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Device.h"
#include "platform/device/LinkOpener.h"

namespace vel::game {

namespace {
// The chosen account's entry; empty for an account the table lacks, which the opener refuses.
std::string LinkOf(const std::vector<std::string>& table, AdsInappManager::Stores store) {
    const auto n = static_cast<size_t>(store);
    return n < table.size() ? table[n] : std::string();
}

void CheckTable(const char* name, const std::vector<std::string>& table, ContentCheck& r) {
    if (table.size() != AdsInappManager::kAccounts)
        r.Fail(std::string(name) + " has " + std::to_string(table.size()) +
               " links; it needs one for each of the " + std::to_string(AdsInappManager::kAccounts) +
               " accounts");
    for (size_t n = 0; n < table.size(); ++n) {
        if (std::string why = LinkProblem(table[n]); !why.empty())
            r.Fail(std::string(name) + "[" + std::to_string(n) + "] can't be opened: " + why);
    }
}
}  // namespace

void AdsInappManager::CheckLinks(const AdsInappManager& c, ContentCheck& r) {
    CheckTable("privacyPolicyLinks", c.privacyPolicyLinks, r);
    CheckTable("moreGamesLinks", c.moreGamesLinks, r);
}

void AdsInappManager::PrivacyPolicy() {
    LinkOpener::OpenLink(LinkOf(privacyPolicyLinks, selectStore));
}

// The same page on every platform: an account's store page opens in the browser on the other phone.
void AdsInappManager::MoreGames() {
    LinkOpener::OpenLink(LinkOf(moreGamesLinks, selectStore));
}

void AdsInappManager::RateUs() {
    if (Device::Platform() != RunningPlatform::Android) {
        Log::Info(std::string("RateUs: no store page to rate the app in on ") +
                  PlatformName(Device::Platform()));
        return;
    }
    LinkOpener::OpenLink(AppInfo::StoreDetailsUrl());
}

}  // namespace vel::game
