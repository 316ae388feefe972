/*
 * Runs the ad manager's life cycle, the secondary network's callbacks and the permission that lets
 * app-open ads show. Network readiness drives the first requests: the primary's callback asks for
 * an interstitial at once and schedules the banner and app-open requests, while the secondary's
 * fills its interstitial slot and, if enabled, its rewarded one. Load and show callbacks find
 * their slot by comparing unit ids and move its loading and loaded flags. The end of a secondary
 * ad starts a timed routine that gives the app-open permission back. An earned reward passes
 * through a flag to the late update, which grants it.
 */
#include "game/ads/AdsInappManager.h"

#include "game/ads/PrivacyChoices.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdProfile.h"
#include "platform/content/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Draw.h"

namespace vel::game {

using M = AdsInappManager;

namespace {

// Every profile of the content folder, and the one a run names, names only units and placements this
// manager uses.
void CheckProfiles(const M& m, ContentCheck& r) {
    AssetStore* assets = AssetStore::Current();
    // Without a current asset store there is no content folder to read, so the check ends with no
    // failure reported.
    if (!assets) return;
    std::vector<std::string> errors;
    const auto profiles = ads::AdProfile::LoadForCheck(assets->Root(), errors);
    // The ids are read from the component being checked, so the profiles are compared with its own
    // field values. A new unit field has to join one of these two lists to be known to the check.
    const std::vector<std::string> primary = {
        m.admobBannerID,     m.admobBanner2ID,       m.admobRewardedID,      m.admobAppOpenAdID,
        m.admobAppOpenAd2ID, m.admobInterstitialID1, m.admobInterstitialID2, m.admobInterstitialID3};
    const std::vector<std::string> secondary = {m.zephraAdsInterStitialId, m.zephraAdsRewardedId};
    for (const auto& p : profiles) {
        for (const auto& e : p.UnknownUnits(primary, secondary)) r.Fail(e);
    }
}

}  // namespace

// Required() qualifies the field named just before it, so admobAppID, the using flags and the two
// enums may be left out and keep their defaults. The Op names matter to the code as well:
// OnMobileAdsInitialized passes "RequestAdmobBanner" and "RequestAppOpenAd" to Invoke as strings,
// so renaming either method means changing both places.
void AdsInappManager::Describe(Schema<AdsInappManager>& s) {
    s.Field("admobAppID", &M::admobAppID)
        .Field("admobBannerID", &M::admobBannerID)
        .Required()
        .Field("admobBanner2ID", &M::admobBanner2ID)
        .Required()
        .Field("admobRewardedID", &M::admobRewardedID)
        .Required()
        .Field("admobAppOpenAdID", &M::admobAppOpenAdID)
        .Required()
        .Field("admobAppOpenAd2ID", &M::admobAppOpenAd2ID)
        .Required()
        .Field("admobInterstitialID1", &M::admobInterstitialID1)
        .Required()
        .Field("admobInterstitialID2", &M::admobInterstitialID2)
        .Required()
        .Field("admobInterstitialID3", &M::admobInterstitialID3)
        .Required()
        .Field("zephraAdsGameId", &M::zephraAdsGameId)
        .Required()
        .Field("zephraAdsInterStitialId", &M::zephraAdsInterStitialId)
        .Required()
        .Field("zephraAdsRewardedId", &M::zephraAdsRewardedId)
        .Required()
        .Enum("selectStore", &M::selectStore,
              {{"Account0", Stores::Account0},
               {"Account1", Stores::Account1},
               {"Account2", Stores::Account2},
               {"Account3", Stores::Account3},
               {"Account4", Stores::Account4},
               {"Account5", Stores::Account5},
               {"Account6", Stores::Account6},
               {"Account7", Stores::Account7},
               {"Account8", Stores::Account8},
               {"Account9", Stores::Account9}})
        .Field("privacyPolicyLinks", &M::privacyPolicyLinks)
        .Required()
        .Field("moreGamesLinks", &M::moreGamesLinks)
        .Required()
        .Field("usingRewardedAd", &M::usingRewardedAd)
        .Field("usingBannerAd", &M::usingBannerAd)
        .Field("isUsingAdaptiveBanner", &M::isUsingAdaptiveBanner)
        .Enum("selectAdmobAdPosition", &M::selectAdmobAdPosition,
              {{"Top", ads::AdPosition::Top},
               {"Bottom", ads::AdPosition::Bottom},
               {"TopLeft", ads::AdPosition::TopLeft},
               {"TopRight", ads::AdPosition::TopRight},
               {"BottomLeft", ads::AdPosition::BottomLeft},
               {"BottomRight", ads::AdPosition::BottomRight},
               {"Center", ads::AdPosition::Center}})
        .Field("LoadingAd", &M::LoadingAd)
        .Required()
        .Field("NoAdAvailable", &M::NoAdAvailable)
        .Required()
        .Op("FetchAndCheckRewardedAd", &M::FetchAndCheckRewardedAd)
        .Op("ShowBanner", &M::ShowBanner)
        .Op("HideBanner", &M::HideBanner)
        .Op("ShowInterstitial", &M::ShowInterstitial)
        .Op("RequestAdmobBanner", &M::RequestAdmobBanner)
        .Op("RequestAppOpenAd", &M::RequestAppOpenAd)
        .Op("PrivacyPolicy", &M::PrivacyPolicy)
        .Op("MoreGames", &M::MoreGames)
        .Op("RateUs", &M::RateUs)
        .Check(CheckProfiles)
        .Check(&M::CheckLinks);
}
VEL_REGISTER(AdsInappManager);

// ---- creation and start-up ----------------------------------------------------------------------------

void AdsInappManager::OnCreate() {
    if (!instance.Claim(this)) {
        // The first manager of the run serves every scene; this copy goes before any other hook runs.
        duplicate_ = true;
        // The object may be gone once this call is made, so duplicate_ is set before it and the
        // function returns straight after. The start, late-update and pause hooks test that flag
        // and leave a duplicate idle.
        Engine::Current().DestroyImmediate(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

void AdsInappManager::OnDestroy() {
    // Keeps the promise that instance is null while no manager lives; other code tests it before
    // asking for an ad.
    instance.Release(this);
}

void AdsInappManager::OnStart() {
    if (duplicate_) return;
    // Both app-open requests pass this stored orientation, so it has to be read before the
    // networks start.
    appOpenAdOrientation = ads::CurrentOrientation();
    // Records that a banner is wanted before one has been requested; the first request comes a
    // second after the primary network is ready.
    if (usingBannerAd) isBannerShowing = true;
    StartWhenAllowed();
}

void AdsInappManager::InitializeGoogleAds() {
    // Initialization can finish after the manager is destroyed, so the callback holds a Ref and
    // does nothing when it yields null.
    Ref<AdsInappManager> self(this);
    ads::AdNetworks::Primary().Initialize([self](const ads::InitializationStatus& status) {
        if (AdsInappManager* m = self.get()) m->OnMobileAdsInitialized(status);
    });
}

void AdsInappManager::InitializeZephraAds() {
    // The manager passes itself as the listener, so the result arrives in OnInitializationComplete
    // or OnInitializationFailed.
    ads::AdNetworks::Secondary().Initialize(zephraAdsGameId, /*testMode=*/false, this);
}

void AdsInappManager::OnMobileAdsInitialized(const ads::InitializationStatus& status) {
    // Once per ready adapter: with several, the interstitial request falls through to the next unit.
    for (const auto& [name, adapter] : status.getAdapterStatusMap()) {
        // Adapters that aren't ready are skipped. If none is ready, isAdmobInitialized stays false
        // and nothing is requested here.
        if (adapter.InitializationState != ads::AdapterState::Ready) continue;
        isAdmobInitialized = true;
        RequestAdmobInterstitial();
        // The delays spread the requests out: interstitial at once, banner after one second,
        // app-open ad after two.
        if (usingBannerAd) Invoke("RequestAdmobBanner", 1);
        // A build whose audience includes children carries no app-open ads.
        if (AppOpenAdsAllowed()) Invoke("RequestAppOpenAd", 2);
    }
}

// ---- the secondary network ------------------------------------------------------------------------------

void AdsInappManager::OnInitializationComplete() {
    // The flag has to be set before the two loads below, because both return at once while it is
    // false.
    isZephraAdsInitialized = true;
    loadZephraInterstitialAd();
    if (usingRewardedAd) loadZephraRewardedAd();
}

void AdsInappManager::OnInitializationFailed(ads::InitializationError, const std::string&) {
    isZephraAdsInitialized = false;
    Log::Error("ZEPHRA ADS INITIALIZATION FAILED...");
}

void AdsInappManager::loadZephraInterstitialAd() {
    // The loading flag keeps one request outstanding per unit; a second call before the network
    // answers does nothing. An ad already loaded doesn't stop a new request.
    if (!isZephraAdsInitialized || isZephraAdsInterstitialLoading) return;
    ads::AdNetworks::Secondary().Load(zephraAdsInterStitialId, this);
    isZephraAdsInterstitialLoading = true;
}

void AdsInappManager::loadZephraRewardedAd() {
    if (!isZephraAdsInitialized || isZephraAdsRewardedLoading) return;
    ads::AdNetworks::Secondary().Load(zephraAdsRewardedId, this);
    isZephraAdsRewardedLoading = true;
}

void AdsInappManager::OnZephraAdsAdLoaded(const std::string& adUnitId) {
    // Both units report through this callback, so the id picks the flags to change. An id that
    // matches neither unit changes nothing.
    if (adUnitId == zephraAdsInterStitialId) {
        isZephraAdsInterstitialLoaded = true;
        isZephraAdsInterstitialLoading = false;
    }
    if (adUnitId == zephraAdsRewardedId) {
        isZephraAdsRewardedLoaded = true;
        isZephraAdsRewardedLoading = false;
    }
}

void AdsInappManager::OnZephraAdsFailedToLoad(const std::string& adUnitId, ads::LoadError,
                                              const std::string&) {
    // Clearing the loading flag lets a later load call through. No retry starts here, so the slot
    // stays empty until something asks again.
    if (adUnitId == zephraAdsInterStitialId)
        isZephraAdsInterstitialLoaded = isZephraAdsInterstitialLoading = false;
    if (adUnitId == zephraAdsRewardedId) isZephraAdsRewardedLoaded = isZephraAdsRewardedLoading = false;
}

void AdsInappManager::OnZephraAdsShowFailure(const std::string& adUnitId, ads::ShowError,
                                             const std::string&) {
    if (adUnitId == zephraAdsInterStitialId) loadZephraInterstitialAd();
    if (adUnitId == zephraAdsRewardedId) loadZephraRewardedAd();
    isDisplayingAd = false;
    // The permission comes back after a delay, so the app's return to the foreground as this ad
    // ends doesn't bring up an app-open ad.
    StartRoutine(PermitAppOpenAdShow());
}

void AdsInappManager::OnZephraAdsShowStart(const std::string&) {}
void AdsInappManager::OnZephraAdsShowClick(const std::string&) {}

// An interstitial is used up whatever its completion state, but a rewarded ad earns its reward
// only when the state is Completed. The last two steps run for either unit and any state.
void AdsInappManager::OnZephraAdsShowComplete(const std::string& adUnitId, ads::ShowCompletionState state) {
    if (adUnitId == zephraAdsInterStitialId) {
        // The shown ad is spent, so the slot is marked empty before its replacement is requested.
        isZephraAdsInterstitialLoaded = false;
        loadZephraInterstitialAd();
    } else if (adUnitId == zephraAdsRewardedId && state == ads::ShowCompletionState::Completed) {
        isZephraAdsRewardedLoaded = false;
        // Only marks the reward as earned; OnLateUpdate grants it.
        userGrantedReward = true;
        loadZephraRewardedAd();
    }
    isDisplayingAd = false;
    StartRoutine(PermitAppOpenAdShow());
}

// ---- every frame ------------------------------------------------------------------------------------------

void AdsInappManager::OnLateUpdate() {
    // Rewards earned during the frame are granted here, never inside a network's callback.
    if (duplicate_ || !userGrantedReward) return;
    // Cleared before the grant, so one earned reward is granted once and a flag raised during
    // GetReward stays set for the next frame.
    userGrantedReward = false;
    GetReward();
}

void AdsInappManager::OnAppPause(bool paused) {
    // Coming back to the foreground is the moment for an app-open ad; ShowAdIfAvailable decides
    // whether one may show.
    if (!duplicate_ && !paused) ShowAdIfAvailable();
}

void AdsInappManager::WithholdAppOpenAds() {
    showAppOpenAd = false;
    // The count makes older permission routines stale: each compares it with the value it saw when
    // it began.
    ++appOpenWithheld_;
}

// Example: an ad ends at 0 s with the count at 1, and another goes on screen at 2 s, making it 2.
// At 3 s the first routine finds 1 against 2 and leaves the permission off. If the second ad ends
// at 10 s, its own routine starts with 2 and, if nothing else was shown, restores the permission
// at 13 s.
Routine AdsInappManager::PermitAppOpenAdShow() {
    const uint64_t withheld = appOpenWithheld_;
    co_await WaitSeconds(3);
    // An ad shown meanwhile keeps app-open ads withheld: its own end gives the permission back (or, for a
    // primary rewarded ad, nothing does), so the return from it shows no app-open ad.
    if (withheld == appOpenWithheld_) showAppOpenAd = true;
}

void AdsInappManager::Inspect(StateReport& out) const {
    auto flag = [&](const char* k, bool v) { out.Set(k, v); };
    flag("isAdmobInitialized", isAdmobInitialized);
    flag("isZephraAdsInitialized", isZephraAdsInitialized);
    flag("isZephraAdsInterstitialLoaded", isZephraAdsInterstitialLoaded);
    flag("isZephraAdsInterstitialLoading", isZephraAdsInterstitialLoading);
    flag("isZephraAdsRewardedLoaded", isZephraAdsRewardedLoaded);
    flag("isZephraAdsRewardedLoading", isZephraAdsRewardedLoading);
    flag("isLoadingRewarded", isLoadingRewarded);
    flag("rewardedAdLoaded", isAdmobRewardedAdAvailable());
    flag("isWaitingForRewarded", isWaitingForRewarded);
    flag("isWaitingForNoAdAvailable", isWaitingForNoAdAvailable);
    flag("isDisplayingAd", isDisplayingAd);
    flag("userGrantedReward", userGrantedReward);
    flag("showAppOpenAd", showAppOpenAd);
    flag("isBannerShowing", isBannerShowing);
    flag("bannerView", bannerView != nullptr);
    flag("bannerView2", bannerView2 != nullptr);
    // A routine id of 0 means no banner retry is pending.
    flag("bannerRetryWaiting", bannerRetry_ != 0);
    out.Set("admobBannerRefreshMultiplier", static_cast<double>(admobBannerRefreshMultiplier));
    flag("isInterstitial1Loading", isInterstitial1Loading);
    flag("isInterstitial2Loading", isInterstitial2Loading);
    flag("isInterstitial3Loading", isInterstitial3Loading);
    flag("interstitialReady", IsInterstitialReady());
    flag("appOpenAd", IsAdAvailableAppOpen());
    flag("appOpenAd2", IsAdAvailableAppOpen2());
    flag("isShowingAd", isShowingAd);
    flag("isShowingAd2", isShowingAd2);
    // Before the first rewarded ad there is no reward, so the optional is tested before its name
    // is looked up.
    out.Set("sName", std::string(reward ? NameOf(*reward) : ""));
    flag("networksStarted", networksStarted_);
    flag("personalised", privacy_.personalised);
    flag("childDirected", privacy_.childDirected);
}

}  // namespace vel::game
