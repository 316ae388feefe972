// Interstitials: three units of the primary network loaded in a cascade and the secondary network's
// placement, shown after a half-second pause with the loading picture, in the order 1, 2, secondary, 3.

#include "game/ads/AdsInappManager.h"
#include "platform/ads/AdNetworks.h"

namespace vel::game {

namespace {
// A null pointer counts as not loaded, which is the state CloseInterstitialUnit leaves behind.
bool Loaded(const std::unique_ptr<ads::InterstitialAd>& ad) {
    return ad && ad->IsLoaded();
}
}  // namespace

// Asks about the same four sources that ShowingInterstitial picks from. Keep the two in step: a
// source added only here would bring up the loading picture with no ad after it.
bool AdsInappManager::IsInterstitialReady() const {
    return Loaded(interstitial) || isZephraAdsInterstitialLoaded || Loaded(interstitial2) ||
           Loaded(interstitial3);
}

void AdsInappManager::ShowInterstitial() {
    if (IsInterstitialReady()) {
        // Set before the routine starts, so OnOverlay draws the loading picture during the pause.
        isDisplayingAd = true;
        StartRoutine(ShowingInterstitial());
        return;
    }
    // Nothing shown and nothing waits: the next call may find one ready.
    if (isAdmobInitialized) RequestAdmobInterstitial();
    if (isZephraAdsInitialized) loadZephraInterstitialAd();
}

Routine AdsInappManager::ShowingInterstitial() {
    co_await WaitRealSeconds(0.5);
    // Cleared before the ad is shown, so the loading picture is no longer drawn once the pause
    // ends.
    isDisplayingAd = false;
    // No app-open ad on the return from the interstitial.
    WithholdAppOpenAds();
    // Readiness is tested again here, because the answer ShowInterstitial got is half a second
    // old. The chain shows one ad at most.
    if (Loaded(interstitial))
        interstitial->Show();
    else if (Loaded(interstitial2))
        interstitial2->Show();
    else if (isZephraAdsInterstitialLoaded)
        ads::AdNetworks::Secondary().Show(zephraAdsInterStitialId, this);
    else if (Loaded(interstitial3))
        interstitial3->Show();
}

void AdsInappManager::RequestInterstitialUnit(std::unique_ptr<ads::InterstitialAd>& ad, bool& loading,
                                              const std::string& unit, void (AdsInappManager::*failed)(),
                                              void (AdsInappManager::*loaded)(),
                                              void (AdsInappManager::*closed)()) {
    // Raised before LoadAd, so an event that answers at once clears the flag instead of being
    // overwritten by it. The handlers are added before LoadAd for the same reason.
    loading = true;
    // An earlier object of the unit (one whose load failed) is let go with its events.
    ad = ads::AdNetworks::Primary().CreateInterstitialAd(unit);
    ad->OnAdFailedToLoad.Add(Call(failed));
    ad->OnAdLoaded.Add(Call(loaded));
    ad->OnAdClosed.Add(Call(closed));
    ad->LoadAd(NewRequest());
}

void AdsInappManager::RequestAdmobInterstitial() {
    if (Loaded(interstitial)) return;
    // A busy unit passes the request on to the next one. With nothing loaded and no event in
    // between, three calls in a row start units 1, 2 and 3, and a fourth does nothing.
    if (isInterstitial1Loading) {
        RequestAdmobInterstitial2();
        return;
    }
    RequestInterstitialUnit(interstitial, isInterstitial1Loading, admobInterstitialID1,
                            &AdsInappManager::Interstitial1FailedToLoad,
                            &AdsInappManager::Interstitial1Loaded, &AdsInappManager::HandleOnAdClosed);
}

void AdsInappManager::RequestAdmobInterstitial2() {
    if (Loaded(interstitial2)) return;
    if (isInterstitial2Loading) {
        RequestAdmobInterstitial3();
        return;
    }
    RequestInterstitialUnit(interstitial2, isInterstitial2Loading, admobInterstitialID2,
                            &AdsInappManager::Interstitial2FailedToLoad,
                            &AdsInappManager::Interstitial2Loaded, &AdsInappManager::HandleOnAdClosed2);
}

void AdsInappManager::RequestAdmobInterstitial3() {
    // The end of the cascade: a busy unit 3 has no further unit to pass the request to.
    if (Loaded(interstitial3) || isInterstitial3Loading) return;
    RequestInterstitialUnit(interstitial3, isInterstitial3Loading, admobInterstitialID3,
                            &AdsInappManager::Interstitial3FailedToLoad,
                            &AdsInappManager::Interstitial3Loaded, &AdsInappManager::HandleOnAdClosed3);
}

void AdsInappManager::Interstitial1Loaded() {
    isInterstitial1Loading = false;
}
void AdsInappManager::Interstitial2Loaded() {
    isInterstitial2Loading = false;
}
void AdsInappManager::Interstitial3Loaded() {
    isInterstitial3Loading = false;
}

void AdsInappManager::Interstitial1FailedToLoad() {
    // The flag must drop on failure too. Left up, it would make each later request skip unit 1 and
    // go straight to unit 2.
    isInterstitial1Loading = false;
    RequestAdmobInterstitial2();
}
void AdsInappManager::Interstitial2FailedToLoad() {
    isInterstitial2Loading = false;
    RequestAdmobInterstitial3();
}
void AdsInappManager::Interstitial3FailedToLoad() {
    // No retry is started here. The cascade runs again when an interstitial closes or
    // ShowInterstitial finds nothing ready.
    isInterstitial3Loading = false;
}

// The reference is to the manager's own member, so the reset empties that slot. For unit 1 this
// has to come before the new request, which returns early while the slot still holds a loaded ad.
void AdsInappManager::CloseInterstitialUnit(std::unique_ptr<ads::InterstitialAd>& ad) {
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
    isDisplayingAd = false;
    // Always unit 1 again, whichever unit was shown.
    RequestAdmobInterstitial();
    StartRoutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleOnAdClosed() {
    CloseInterstitialUnit(interstitial);
}
void AdsInappManager::HandleOnAdClosed2() {
    CloseInterstitialUnit(interstitial2);
}
void AdsInappManager::HandleOnAdClosed3() {
    CloseInterstitialUnit(interstitial3);
}

}  // namespace vel::game
