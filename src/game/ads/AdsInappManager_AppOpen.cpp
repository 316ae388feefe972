// App-open ads: two units of the primary network, loaded 2 s after the network is ready and again after
// each dismissal, shown when the app comes back to the foreground unless the game's own ad just ended.

#include "game/ads/AdsInappManager.h"
#include "game/ads/PrivacyChoices.h"
#include "platform/ads/AdNetworks.h"

namespace vel::game {

// Starts the two-step load: unit 1 first, then unit 2 if unit 1 brings no ad. The result arrives
// in the callback, so appOpenAd is not filled when this returns.
void AdsInappManager::RequestAppOpenAd() {
    // Tested here as well as at start-up, because the dismissal handlers also call this method.
    if (!AppOpenAdsAllowed()) return;
    Ref<AdsInappManager> self(this);
    ads::AdNetworks::Primary().LoadAppOpenAd(
        admobAppOpenAdID, appOpenAdOrientation, NewRequest(),
        [self](std::unique_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
            AdsInappManager* m = self.get();
            if (!m) return;
            // An error and a missing ad count alike as failure, so a null pointer never replaces
            // an ad already held.
            if (error || !ad)
                m->RequestAppOpenAd2();
            else
                m->appOpenAd = std::move(ad);
        });
}

void AdsInappManager::RequestAppOpenAd2() {
    if (!AppOpenAdsAllowed()) return;
    Ref<AdsInappManager> self(this);
    ads::AdNetworks::Primary().LoadAppOpenAd(
        admobAppOpenAd2ID, appOpenAdOrientation, NewRequest(),
        [self](std::unique_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
            AdsInappManager* m = self.get();
            // Unit 2 ends the chain: on failure its slot keeps what it had, and nothing more is
            // asked until the next request for unit 1.
            if (m && !error && ad) m->appOpenAd2 = std::move(ad);
        });
}

void AdsInappManager::ShowAdIfAvailable() {
    // Stops when another ad has withdrawn the permission or an app-open ad of either unit is still
    // on screen.
    if (!showAppOpenAd || isShowingAd || isShowingAd2) return;
    // Unit 1 is preferred; unit 2's ad is used only when unit 1's slot is empty.
    ads::AppOpenAd* ad = appOpenAd.get();
    if (ad) {
        // The handlers are attached before Show, so the ad's first events already find them.
        ad->OnAdDidDismissFullScreenContent.Add(Call(&AdsInappManager::HandleAdDidDismissFullScreenContent));
        ad->OnAdFailedToPresentFullScreenContent.Add(
            Call(&AdsInappManager::HandleAdFailedToPresentFullScreenContent));
        ad->OnAdDidPresentFullScreenContent.Add(Call(&AdsInappManager::HandleAdDidPresentFullScreenContent));
        ad->OnPaidEvent.Add(Call(&AdsInappManager::HandlePaidEvent));
    } else if ((ad = appOpenAd2.get())) {
        ad->OnAdDidDismissFullScreenContent.Add(Call(&AdsInappManager::HandleAdDidDismissFullScreenContent2));
        ad->OnAdFailedToPresentFullScreenContent.Add(
            Call(&AdsInappManager::HandleAdFailedToPresentFullScreenContent2));
        ad->OnAdDidPresentFullScreenContent.Add(Call(&AdsInappManager::HandleAdDidPresentFullScreenContent2));
        ad->OnPaidEvent.Add(Call(&AdsInappManager::HandlePaidEvent2));
    } else {
        return;
    }
    // Withdrawn before the ad appears, so the app's return from it cannot open a second one.
    // Dismissal starts the routine that restores the permission.
    WithholdAppOpenAds();
    ad->Show();
}

void AdsInappManager::HandleAdDidPresentFullScreenContent() {
    isShowingAd = true;
}
void AdsInappManager::HandleAdDidPresentFullScreenContent2() {
    isShowingAd2 = true;
}

void AdsInappManager::HandleAdDidDismissFullScreenContent() {
    if (appOpenAd) {
        // The dismissed ad is spent, so its slot is emptied before a new one is requested.
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    isShowingAd = false;
    RequestAppOpenAd();
    // The new ad may load at once, but it can show only after the three-second wait.
    StartRoutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleAdDidDismissFullScreenContent2() {
    if (appOpenAd2) {
        appOpenAd2->Destroy();
        appOpenAd2.reset();
    }
    isShowingAd2 = false;
    // The next ad comes from unit 1 first.
    RequestAppOpenAd();
    StartRoutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleAdFailedToPresentFullScreenContent() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
}

void AdsInappManager::HandleAdFailedToPresentFullScreenContent2() {
    if (appOpenAd2) {
        appOpenAd2->Destroy();
        appOpenAd2.reset();
    }
}

}  // namespace vel::game
