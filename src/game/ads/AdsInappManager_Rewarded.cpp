// Rewarded ads: the waterfall over both networks with its waits, the primary rewarded unit, the reward
// dispatch and the full-screen pictures drawn while an ad is awaited.

#include <algorithm>
#include <limits>

#include "game/ads/AdsInappManager.h"
#include "game/services/Coins.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "game/services/SceneNames.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Overlay.h"

namespace vel::game {

void RequestRewardedAd(Reward asked) {
    // Kept for the record only: the reward travels with the request.
    PlayerPrefs::SetString(PrefKeys::Reward, std::string(NameOf(asked)));
    if (AdsInappManager* ads = AdsInappManager::instance.get())
        ads->AskForRewardedAd(asked);
    else
        Log::Error("rewarded ad for " + std::string(NameOf(asked)) + ": no ad manager is running");
}

void AdsInappManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
    if (const std::optional<Reward> asked = RewardNamed(rewardID))
        AskForRewardedAd(*asked);
    else
        Log::Error("FetchAndCheckRewardedAd: \"" + rewardID + "\" is no reward (BuyItem, 500Coins)");
}

void AdsInappManager::AskForRewardedAd(Reward asked) {
    if (isAdmobRewardedAdAvailable()) {
        ShowRewardedAd(asked);
        return;
    }
    // A fresh primary request, so that one may arrive during the wait.
    if (!isLoadingRewarded && isAdmobInitialized) RequestAdmobRewardedAd();
    ChecZephraRewardedORWait(asked);
}

void AdsInappManager::ChecZephraRewardedORWait(Reward asked) {
    if (isZephraAdsRewardedLoaded)
        ShowRewardedAd(asked);
    else if (!isWaitingForRewarded)
        StartRoutine(Wait5SecondsForRewardedAd(asked));
    // Otherwise a wait runs already, for the reward it was started with.
}

Routine AdsInappManager::Wait5SecondsForRewardedAd(Reward asked) {
    isWaitingForRewarded = true;
    co_await WaitSeconds(5);
    isWaitingForRewarded = false;
    if (isAdmobRewardedAdAvailable()) {
        ShowRewardedAd(asked);
        co_return;
    }
    isWaitingForNoAdAvailable = true;
    co_await WaitSeconds(1.5);
    isWaitingForNoAdAvailable = false;
}

void AdsInappManager::ShowRewardedAd(Reward asked) {
    reward = asked;
    if (isAdmobRewardedAdAvailable()) {
        rewardedAd->Show();
        WithholdAppOpenAds();
    } else if (isZephraAdsRewardedLoaded) {
        ads::AdNetworks::Secondary().Show(zephraAdsRewardedId, this);
        WithholdAppOpenAds();
    } else {
        StartRoutine(PermitAppOpenAdShow());
    }
}

void AdsInappManager::RequestAdmobRewardedAd() {
    if (isAdmobRewardedAdAvailable()) return;
    isLoadingRewarded = true;
    rewardedAd = ads::AdNetworks::Primary().CreateRewardedAd(admobRewardedID);
    // The handlers reach the manager through a weak handle: an event never calls a manager that is gone.
    Ref<AdsInappManager> self(this);
    auto call = [self](void (AdsInappManager::*fn)()) {
        return [self, fn](const auto&...) {
            if (AdsInappManager* m = self.get()) (m->*fn)();
        };
    };
    rewardedAd->OnUserEarnedReward.Add(call(&AdsInappManager::HandleUserEarnedReward));
    rewardedAd->OnAdClosed.Add(call(&AdsInappManager::HandleRewardedAdClosed));
    rewardedAd->OnAdFailedToLoad.Add(call(&AdsInappManager::RewardedAd1FailedToLoad));
    rewardedAd->OnAdLoaded.Add(call(&AdsInappManager::RewardedAdLoaded));
    rewardedAd->LoadAd(NewRequest());
}

void AdsInappManager::RewardedAdLoaded() {
    isLoadingRewarded = false;
}

void AdsInappManager::RewardedAd1FailedToLoad() {
    isLoadingRewarded = false;
}

void AdsInappManager::HandleUserEarnedReward() {
    userGrantedReward = true;
}

void AdsInappManager::HandleRewardedAdClosed() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    RequestAdmobRewardedAd();
}

bool AdsInappManager::IsRewardedAvailable() const {
    return isAdmobRewardedAdAvailable() || isZephraAdsRewardedLoaded;
}

bool AdsInappManager::isAdmobRewardedAdAvailable() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdsInappManager::CheckAdmobRewarded() {
    if (isAdmobInitialized && !isLoadingRewarded) RequestAdmobRewardedAd();
}

void AdsInappManager::GetReward() {
    if (!reward) return;
    switch (*reward) {
        case Reward::UnlockItem:
            if (rewardMethod) rewardMethod();
            return;
        case Reward::Coins:
            // The balance, and the menu's label where the menu is up; the dress-up scene tells no one.
            CreditCoins(kRewardedCoins);
            if (Scenes::ActiveName() == SceneNames::MainGame) return;
            ManagePopups::ShowPopup("Reward",
                                    "You Earned " + std::to_string(kRewardedCoins) + " Coins for Free");
            return;
    }
}

// ---- the overlay pass -------------------------------------------------------------------------------------

void AdsInappManager::DrawFullScreen(const std::shared_ptr<Sprite>& picture) const {
    Overlay::SetColor(Color::White());
    if (picture) Overlay::DrawTexture(Overlay::ScreenRect(), *picture);
    Overlay::SetColor(Color::White());
}

void AdsInappManager::OnOverlay() {
    if (duplicate_) return;
    if (isDisplayingAd) DrawFullScreen(LoadingAd);
    if (isWaitingForRewarded) DrawFullScreen(LoadingAd);
    if (isWaitingForNoAdAvailable) DrawFullScreen(NoAdAvailable);
}

}  // namespace vel::game
