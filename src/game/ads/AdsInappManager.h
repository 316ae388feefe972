#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/core/Component.h"

namespace vel {
class Sprite;
}

namespace vel::game {

// The game's one door to advertising: a persistent component over the two ad networks. The first one
// created registers in `instance` and survives scene changes; a copy in a later scene removes itself at
// creation. Other code reaches it through `instance`, which is null while no ad manager lives (then a
// request for an ad does nothing).
//
// It implements the secondary network's three listener interfaces. Network callbacks only change its
// flags or start its routines; a reward earned in a frame is granted after that frame's updates.
class AdsInappManager : public Component,
                        public ads::SecondaryInitializationListener,
                        public ads::SecondaryLoadListener,
                        public ads::SecondaryShowListener {
  public:
    static void Describe(Schema<AdsInappManager>& s);

    // What a "BuyItem" reward calls; set by the caller that asks for the ad.
    using RewardMethod = std::function<void()>;
    // The publisher accounts whose links the manager opens.
    enum class Stores {
        Account0,
        Account1,
        Account2,
        Account3,
        Account4,
        Account5,
        Account6,
        Account7,
        Account8,
        Account9
    };

    static inline Ref<AdsInappManager> instance;

    std::string admobAppID;
    std::string admobBannerID;
    std::string admobBanner2ID;
    std::string admobRewardedID;
    std::string admobAppOpenAdID;
    std::string admobAppOpenAd2ID;
    std::string admobInterstitialID1;
    std::string admobInterstitialID2;
    std::string admobInterstitialID3;
    bool isInterstitial1Loading = false;
    bool isInterstitial2Loading = false;
    bool isInterstitial3Loading = false;
    bool isLoadingRewarded = false;
    bool isWaitingForRewarded = false;
    bool isWaitingForNoAdAvailable = false;
    std::string zephraAdsGameId;
    std::string zephraAdsInterStitialId;
    std::string zephraAdsRewardedId;
    bool isZephraAdsInterstitialLoaded = false;
    bool isZephraAdsInterstitialLoading = false;
    bool isZephraAdsRewardedLoaded = false;
    bool isZephraAdsRewardedLoading = false;
    bool isZephraAdsBannerLoaded = false;  // declared for the banner work; nothing reads it yet
    Stores selectStore = Stores::Account0;
    // The publisher's pages, one per account (the account's number is the index): its privacy policy
    // and its developer page in a store.
    static constexpr size_t kAccounts = 10;
    std::vector<std::string> privacyPolicyLinks;
    std::vector<std::string> moreGamesLinks;
    bool usingRewardedAd = false;
    bool usingBannerAd = true;
    bool isUsingAdaptiveBanner = false;
    ads::AdPosition selectAdmobAdPosition = ads::AdPosition::Top;
    int32_t admobBannerRefreshMultiplier = 0;
    ads::ScreenOrientation appOpenAdOrientation = ads::ScreenOrientation::Portrait;
    std::string sName;
    bool isShowingAd = false;
    bool isShowingAd2 = false;
    bool isBannerShowing = false;
    std::unique_ptr<ads::BannerView> bannerView, bannerView2;
    std::unique_ptr<ads::InterstitialAd> interstitial, interstitial2, interstitial3;
    std::unique_ptr<ads::AppOpenAd> appOpenAd, appOpenAd2;
    std::unique_ptr<ads::RewardedAd> rewardedAd;
    bool showAppOpenAd = true;
    bool isAdmobInitialized = false;
    bool isZephraAdsInitialized = false;
    bool userGrantedReward = false;
    RewardMethod rewardMethod;
    bool isDisplayingAd = false;
    std::shared_ptr<Sprite> LoadingAd;
    std::shared_ptr<Sprite> NoAdAvailable;

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnOverlay() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;
    void Inspect(StateReport& out) const override;

    // --- Formats other parts of the game ask for ---
    // Banners and interstitials come with the banner and interstitial work; until then these do
    // nothing, and a scene asking for an interstitial goes on as it would with none ready.
    void ShowBanner() {}
    void HideBanner() {}
    void ShowInterstitial() {}
    bool IsInterstitialReady() const { return false; }

    // --- Rewarded ads ---
    // Shows a rewarded ad for the reward named ("BuyItem", "500Coins"), or waits a few seconds for
    // one with the loading picture, then the no-ad picture. The caller is told nothing.
    void FetchAndCheckRewardedAd(const std::string& rewardID);
    void GetReward();

    // --- Publisher links ---
    // Open the chosen account's privacy-policy page, its more-games page, and (on an Android device)
    // the store's page of this app, where the player rates it.
    void PrivacyPolicy();
    void MoreGames();
    void RateUs();
    // Both tables hold a link the device opens for each account.
    static void CheckLinks(const AdsInappManager& c, ContentCheck& r);

    // --- Start-up ---
    void InitializeGoogleAds();
    void InitializeZephraAds();
    void OnMobileAdsInitialized(const ads::InitializationStatus& status);
    void loadZephraInterstitialAd();
    void loadZephraRewardedAd();

    // --- The secondary network's listener callbacks ---
    void OnInitializationComplete() override;
    void OnInitializationFailed(ads::InitializationError error, const std::string& message) override;
    void OnZephraAdsAdLoaded(const std::string& adUnitId) override;
    void OnZephraAdsFailedToLoad(const std::string& adUnitId, ads::LoadError error,
                                 const std::string& message) override;
    void OnZephraAdsShowFailure(const std::string& adUnitId, ads::ShowError error,
                                const std::string& message) override;
    void OnZephraAdsShowStart(const std::string& adUnitId) override;
    void OnZephraAdsShowClick(const std::string& adUnitId) override;
    void OnZephraAdsShowComplete(const std::string& adUnitId, ads::ShowCompletionState state) override;

  private:
    // Reached by delayed calls after the primary network is ready; the banner and app-open work fills
    // them in. Until then no banner or app-open ad is requested.
    void RequestAdmobBanner() {}
    void RequestAppOpenAd() {}
    void RequestAdmobInterstitial() {}
    void ShowAdIfAvailable() {}
    Routine PermitAppOpenAdShow();

    void ChecZephraRewardedORWait(const std::string& rewardID);
    void ShowRewardedAd(const std::string& s);
    Routine Wait5SecondsForRewardedAd(std::string s);
    void RequestAdmobRewardedAd();
    void RewardedAdLoaded();
    void RewardedAd1FailedToLoad();
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward();
    bool IsRewardedAvailable() const;
    bool isAdmobRewardedAdAvailable() const;
    void CheckAdmobRewarded();
    void DrawFullScreen(const std::shared_ptr<Sprite>& picture) const;

    bool duplicate_ = false;
};

// Asks the live ad manager, if there is one, for an interstitial.
inline void RequestInterstitial() {
    if (AdsInappManager* ads = AdsInappManager::instance.get()) ads->ShowInterstitial();
}

// Asks the live ad manager, if there is one, for a rewarded ad; logs when there is none.
void RequestRewardedAd(const std::string& rewardID);

}  // namespace vel::game
