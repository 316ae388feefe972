#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ads/Privacy.h"

namespace vel::ads {

// The primary ad network as the game calls it: initialization with the states of its mediation
// adapters, and ad objects per ad unit (banner views, interstitial, app-open and rewarded ads) that the
// game creates, loads with a request, asks whether they are loaded, shows and destroys. Every event
// arrives on the main thread, in the platform-events step of a frame.

// A load request; the game builds it with no options beyond what the player's privacy asks: whether
// the ad may be personalised, child-directed treatment and the highest content rating.
class AdRequest {
  public:
    class Builder {
      public:
        Builder& AddKeyword(std::string keyword) {
            keywords_.push_back(std::move(keyword));
            return *this;
        }
        Builder& SetPrivacy(const RequestPrivacy& privacy) {
            privacy_ = privacy;
            return *this;
        }
        AdRequest Build() const { return AdRequest(keywords_, privacy_); }

      private:
        std::vector<std::string> keywords_;
        RequestPrivacy privacy_;
    };
    const std::vector<std::string>& Keywords() const { return keywords_; }
    const RequestPrivacy& Privacy() const { return privacy_; }

  private:
    AdRequest(std::vector<std::string> k, RequestPrivacy p) : keywords_(std::move(k)), privacy_(p) {}
    std::vector<std::string> keywords_;
    RequestPrivacy privacy_;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
    int Latency = 0;  // milliseconds
};

// What initialization reports: one status per mediation adapter, keyed by adapter name, in order.
class InitializationStatus {
  public:
    using Map = std::vector<std::pair<std::string, AdapterStatus>>;
    explicit InitializationStatus(Map m) : map_(std::move(m)) {}
    const Map& getAdapterStatusMap() const { return map_; }

  private:
    Map map_;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
    AdEvent<> OnAdClicked;
    AdEvent<AdValue> OnAdPaid;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<> OnAdClosed;
    AdEvent<AdValue> OnPaidEvent;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<AdReward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;
    AdEvent<AdValue> OnPaidEvent;
};

// A loaded app-open ad; the load itself is one call on the network.
class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<AdError> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<AdValue> OnPaidEvent;
};

class PrimaryNetwork {
  public:
    virtual ~PrimaryNetwork() = default;
    // Answered once, on a later frame, with every adapter's state.
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unit) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unit) = 0;
    // Answered on a later frame with a loaded ad, or with no ad and an error.
    virtual void LoadAppOpenAd(
        const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
        std::function<void(std::unique_ptr<AppOpenAd>, std::optional<AdError>)> done) = 0;
    // The anchored adaptive banner size for an orientation at a width (phone pixels).
    virtual AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) = 0;
};

}  // namespace vel::ads
