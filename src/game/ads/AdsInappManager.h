#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/Rewards.h"
#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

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

    static inline EngineRef<AdsInappManager> instance;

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
    // The reward of the rewarded ad shown last: what it grants once watched; none before one.
    std::optional<Reward> reward;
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

    // --- Banners and interstitials ---
    // Banners wanted on screen, or off it (the views stay loaded).
    void ShowBanner();
    void HideBanner();
    // Shows an interstitial after a half-second pause with the loading picture when one is ready;
    // otherwise asks both networks to load one. The caller goes on at once.
    void ShowInterstitial();
    bool IsInterstitialReady() const;

    // --- Rewarded ads ---
    // Shows a rewarded ad for the reward named ("BuyItem", "500Coins"), or waits a few seconds for
    // one with the loading picture, then the no-ad picture. The caller is told nothing. A name that is
    // no reward is logged and shows nothing.
    void FetchAndCheckRewardedAd(const std::string& rewardID);
    // The same for the reward itself, as the game's own callers ask.
    void AskForRewardedAd(Reward asked);
    // Grants the reward of the ad shown last.
    void GetReward();

    // --- Publisher links ---
    // Open the chosen account's privacy-policy page, its more-games page, and (on an Android device)
    // the store's page of this app, where the player rates it.
    void PrivacyPolicy();
    void MoreGames();
    void RateUs();
    // Both tables hold a link the device opens for each account.
    static void CheckLinks(const AdsInappManager& c, ContentCheck& r);

    // --- Privacy (AdsInappManager_Privacy.cpp) ---
    // Reopens the consent form; the answer applies to the requests after it.
    void PrivacyOptions();
    // Whether the player has a consent choice to make (a child has none: her ads are never personalised).
    static bool PrivacyOptionsAvailable();
    // What the requests made now carry.
    const ads::RequestPrivacy& CurrentPrivacy() const { return privacy_; }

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
    // A network event's handler: it reaches the manager only while the manager lives.
    auto Call(void (AdsInappManager::*fn)()) {
        Ref<AdsInappManager> self(this);
        return [self, fn](const auto&...) {
            if (AdsInappManager* m = self.get()) (m->*fn)();
        };
    }

    // --- Banners (AdsInappManager_Banner.cpp) ---
    // Unit 1 (also reached by the delayed call of that name), unit 2 after unit 1 fails, and the retry
    // of unit 1 after both failed: 25, 50 and 75 s, then no more.
    void RequestAdmobBanner();
    void RequestAdmobBanner2();
    void RequestBannerUnit(std::unique_ptr<ads::BannerView>& view, const std::string& unit,
                           void (AdsInappManager::*failed)(), void (AdsInappManager::*loaded)());
    void AdmobBannerLoaded();
    void AdmobBannerFailedToLoad();
    void AdmobBanner2Loaded();
    void AdmobBanner2FailedToLoad();
    Routine RetryBanner(double seconds);

    // --- Interstitials (AdsInappManager_Interstitial.cpp) ---
    // The cascade: unit 1, falling through to 2 and 3 while the one before is loading.
    void RequestAdmobInterstitial();
    void RequestAdmobInterstitial2();
    void RequestAdmobInterstitial3();
    void RequestInterstitialUnit(std::unique_ptr<ads::InterstitialAd>& ad, bool& loading,
                                 const std::string& unit, void (AdsInappManager::*failed)(),
                                 void (AdsInappManager::*loaded)(), void (AdsInappManager::*closed)());
    void Interstitial1Loaded();
    void Interstitial1FailedToLoad();
    void HandleOnAdClosed();
    void Interstitial2Loaded();
    void Interstitial2FailedToLoad();
    void HandleOnAdClosed2();
    void Interstitial3Loaded();
    void Interstitial3FailedToLoad();
    void HandleOnAdClosed3();
    void CloseInterstitialUnit(std::unique_ptr<ads::InterstitialAd>& ad);
    Routine ShowingInterstitial();

    // --- App-open ads (AdsInappManager_AppOpen.cpp) ---
    void RequestAppOpenAd();
    void RequestAppOpenAd2();
    void ShowAdIfAvailable();
    Routine PermitAppOpenAdShow();
    // Clears showAppOpenAd as an ad goes on screen; a permission routine started before does not set it.
    void WithholdAppOpenAds();
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent();
    void HandlePaidEvent() {}
    void HandleAdDidPresentFullScreenContent2();
    void HandleAdDidDismissFullScreenContent2();
    void HandleAdFailedToPresentFullScreenContent2();
    void HandlePaidEvent2() {}

  public:
    // Whether an app-open ad of unit 1 or unit 2 is held.
    bool IsAdAvailableAppOpen() const { return appOpenAd != nullptr; }
    bool IsAdAvailableAppOpen2() const { return appOpenAd2 != nullptr; }

  private:
    void ChecZephraRewardedORWait(Reward asked);
    void ShowRewardedAd(Reward asked);
    Routine Wait5SecondsForRewardedAd(Reward asked);
    void RequestAdmobRewardedAd();
    void RewardedAdLoaded();
    void RewardedAd1FailedToLoad();
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward();
    bool IsRewardedAvailable() const;
    bool isAdmobRewardedAdAvailable() const;
    void CheckAdmobRewarded();
    void DrawFullScreen(const std::shared_ptr<Sprite>& picture) const;

    // Asks what the player's privacy needs first (her age in a mixed-audience build, the consent form
    // where her region needs one), then starts both networks with the answers; nothing is requested
    // before.
    void StartWhenAllowed();
    // Takes the stored answers into the requests from now on, and tells the secondary network.
    void ApplyPrivacy();
    // A load request carrying the player's privacy.
    ads::AdRequest NewRequest() const;

    bool duplicate_ = false;
    bool networksStarted_ = false;
    ads::RequestPrivacy privacy_;
    RoutineId bannerRetry_ = 0;     // the pending retry of banner unit 1, if any
    uint64_t appOpenWithheld_ = 0;  // how often app-open ads were withheld for an ad going on screen
};

// Asks the live ad manager, if there is one, for an interstitial.
inline void RequestInterstitial() {
    if (AdsInappManager* ads = AdsInappManager::instance.get()) ads->ShowInterstitial();
}

// Whether the live ad manager has one of its full-screen pictures up: the half-second before an
// interstitial, or the wait for a rewarded ad and its no-ad notice.
inline bool AdPictureCoversScreen() {
    const AdsInappManager* ads = AdsInappManager::instance.get();
    return ads && (ads->isDisplayingAd || ads->isWaitingForRewarded || ads->isWaitingForNoAdAvailable);
}

// Stores the reward's name under "Reward" and asks the live ad manager, if there is one, for a rewarded
// ad; logs when there is none.
void RequestRewardedAd(Reward asked);

}  // namespace vel::game
