// Banners: two units of the primary network, unit 2 asked for when unit 1 fails, and unit 1 retried
// 25, 50 and 75 s after both failed. A loaded banner stays on screen for the run unless banners are
// not wanted.

#include "game/ads/AdsInappManager.h"
#include "platform/ads/AdNetworks.h"

namespace vel::game {

void AdsInappManager::ShowBanner() {
    isBannerShowing = true;
    if (bannerView) {
        bannerView->Show();
        if (bannerView2) bannerView2->Hide();
    } else if (bannerView2) {
        bannerView2->Show();
    }
    // Otherwise a banner that loads later stays on screen.
}

void AdsInappManager::HideBanner() {
    isBannerShowing = false;
    if (bannerView) bannerView->Hide();
    if (bannerView2) bannerView2->Hide();
}

void AdsInappManager::RequestBannerUnit(std::unique_ptr<ads::BannerView>& view, const std::string& unit,
                                        void (AdsInappManager::*failed)(),
                                        void (AdsInappManager::*loaded)()) {
    // One view a unit: the one before goes first (and with it anything it would still have answered).
    if (view) {
        view->Destroy();
        view.reset();
    }
    auto& network = ads::AdNetworks::Primary();
    // The size for the orientation the screen has now, at full width.
    const ads::AdSize size = isUsingAdaptiveBanner ? network.AnchoredAdaptiveBannerSize(
                                                         ads::CurrentOrientation(), ads::ScreenWidthDp())
                                                   : ads::AdSize::Banner();
    view = network.CreateBannerView(unit, size, selectAdmobAdPosition);
    view->OnBannerAdLoadFailed.Add(Call(failed));
    view->OnBannerAdLoaded.Add(Call(loaded));
    view->LoadAd(NewRequest());
}

void AdsInappManager::RequestAdmobBanner() {
    // Any request of unit 1 ends a retry that waits: one retry schedule at a time.
    if (bannerRetry_ != 0) {
        StopRoutine(bannerRetry_);
        bannerRetry_ = 0;
    }
    RequestBannerUnit(bannerView, admobBannerID, &AdsInappManager::AdmobBannerFailedToLoad,
                      &AdsInappManager::AdmobBannerLoaded);
}

void AdsInappManager::RequestAdmobBanner2() {
    RequestBannerUnit(bannerView2, admobBanner2ID, &AdsInappManager::AdmobBanner2FailedToLoad,
                      &AdsInappManager::AdmobBanner2Loaded);
}

void AdsInappManager::AdmobBannerLoaded() {
    if (!isBannerShowing && bannerView) HideBanner();
}

void AdsInappManager::AdmobBanner2Loaded() {
    if (!isBannerShowing && bannerView2) HideBanner();
}

void AdsInappManager::AdmobBannerFailedToLoad() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    RequestAdmobBanner2();
}

void AdsInappManager::AdmobBanner2FailedToLoad() {
    if (bannerView2) {
        bannerView2->Destroy();
        bannerView2.reset();
    }
    if (admobBannerRefreshMultiplier > 2 || bannerRetry_ != 0) return;
    ++admobBannerRefreshMultiplier;
    bannerRetry_ = StartRoutine(RetryBanner(25.0 * admobBannerRefreshMultiplier));
}

Routine AdsInappManager::RetryBanner(double seconds) {
    co_await WaitSeconds(seconds);
    bannerRetry_ = 0;
    RequestAdmobBanner();
}

}  // namespace vel::game
