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

void RequestRewardedAd(const std::string& rewardID) {
    if (AdsInappManager* ads = AdsInappManager::instance.get())
        ads->FetchAndCheckRewardedAd(rewardID);
    else
        Log::Error("rewarded ad for " + rewardID + ": no ad manager is running");
}

void AdsInappManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
    if (isAdmobRewardedAdAvailable()) {
        ShowRewardedAd(rewardID);
        return;
    }
    // A fresh primary request, so that one may arrive during the wait.
    if (!isLoadingRewarded && isAdmobInitialized) RequestAdmobRewardedAd();
    ChecZephraRewardedORWait(rewardID);
}

void AdsInappManager::ChecZephraRewardedORWait(const std::string& rewardID) {
    if (isZephraAdsRewardedLoaded)
        ShowRewardedAd(rewardID);
    else if (!isWaitingForRewarded)
        StartRoutine(Wait5SecondsForRewardedAd(rewardID));
    // Otherwise a wait runs already, for the reward it was started with.
}

Routine AdsInappManager::Wait5SecondsForRewardedAd(std::string s) {
    isWaitingForRewarded = true;
    co_await WaitSeconds(5);
    isWaitingForRewarded = false;
    if (isAdmobRewardedAdAvailable()) {
        ShowRewardedAd(s);
        co_return;
    }
    isWaitingForNoAdAvailable = true;
    co_await WaitSeconds(1.5);
    isWaitingForNoAdAvailable = false;
}

void AdsInappManager::ShowRewardedAd(const std::string& s) {
    sName = s;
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
    if (sName == "BuyItem") {
        if (rewardMethod) rewardMethod();
        return;
    }
    if (sName != "500Coins") return;
    // The balance, and the menu's label where the menu is up; the dress-up scene tells no one.
    CreditCoins(500);
    if (Scenes::ActiveName() == SceneNames::MainGame) return;
    ManagePopups::ShowPopup("Reward", "You Earned 500 Coins for Free");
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
