#include "platform/ads/AdNetworks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Draw.h"

namespace vel::ads {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new format is left out.
    return "?";
}

const char* CompletionName(ShowCompletionState state) {
    switch (state) {
        case ShowCompletionState::Skipped:
            return "skipped";
        case ShowCompletionState::Completed:
            return "completed";
        case ShowCompletionState::Unknown:
            return "unknown";
    }
    return "?";
}

// Worked out from the current screen size at each call; a square screen counts as portrait.
ScreenOrientation CurrentOrientation() {
    const Vec2 s = Draw::ScreenSize();
    return s.x > s.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

// Takes the shorter side to be 360 units wide: 1080 by 1920 pixels gives 3.0. An empty screen
// gives 1.0, which keeps ScreenWidthDp from dividing by zero.
float ScreenDensity() {
    const Vec2 s = Draw::ScreenSize();
    const float shorter = std::min(s.x, s.y);
    return shorter > 0 ? shorter / 360.0f : 1.0f;
}

// The width is the horizontal side, not the shorter one: at density 3.0, 1080 pixels give 360 and
// 1920 give 640.
int ScreenWidthDp() {
    return static_cast<int>(std::lround(Draw::ScreenSize().x / ScreenDensity()));
}

namespace {

// Networks for a run with none installed: every call is taken and nothing ever answers.
class SilentPrimary : public PrimaryNetwork {
    struct Banner : BannerView {
        void LoadAd(const AdRequest&) override {}
        void Show() override {}
        void Hide() override {}
        void Destroy() override {}
    };
    struct Interstitial : InterstitialAd {
        void LoadAd(const AdRequest&) override {}
        // Never loaded, so a caller that asks before showing does not go on to Show.
        bool IsLoaded() const override { return false; }
        void Show() override {}
        void Destroy() override {}
    };
    struct Rewarded : RewardedAd {
        void LoadAd(const AdRequest&) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
        void Destroy() override {}
    };

  public:
    // The callback is dropped without being called, so code must not block on initialization
    // finishing.
    void Initialize(std::function<void(const InitializationStatus&)>) override {
        Log::Info("ads: no ad network is installed in this run");
    }
    std::unique_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
        return std::make_unique<Banner>();
    }
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string&) override {
        return std::make_unique<Interstitial>();
    }
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
        return std::make_unique<Rewarded>();
    }
    // Neither an ad nor an error is reported back, so a load started here stays pending for its
    // caller.
    void LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&,
                       std::function<void(std::unique_ptr<AppOpenAd>, std::optional<AdError>)>) override {}
    // Still returns a usable size, the given width by 50, so a layout that reserves room for a
    // banner has numbers to work with.
    AdSize AnchoredAdaptiveBannerSize(ScreenOrientation, int width) override { return {width, 50, true}; }
};

class SilentSecondary : public SecondaryNetwork {
  public:
    void Initialize(const std::string&, bool, SecondaryInitializationListener*) override {}
    void SetPrivacy(const RequestPrivacy&) override {}
    void Load(const std::string&, SecondaryLoadListener*) override {}
    void Show(const std::string&, SecondaryShowListener*) override {}
};

// The installed networks are plain pointers and are not owned: whoever installs them must keep
// them alive while they are in use. The silent pair lives in the part itself, so references to it
// last as long as the part does.
struct Installed : WorldPart {
    PrimaryNetwork* primary = nullptr;
    SecondaryNetwork* secondary = nullptr;
    SilentPrimary silentPrimary;
    SilentSecondary silentSecondary;
};

Installed& Part() {
    return World::Current().Part<Installed>();
}

}  // namespace

PrimaryNetwork& AdNetworks::Primary() {
    Installed& p = Part();
    return p.primary ? *p.primary : p.silentPrimary;
}

SecondaryNetwork& AdNetworks::Secondary() {
    Installed& p = Part();
    return p.secondary ? *p.secondary : p.silentSecondary;
}

// Both slots are overwritten each time, so passing null for one returns it to its silent network
// instead of keeping the earlier one.
void AdNetworks::Install(PrimaryNetwork* primary, SecondaryNetwork* secondary) {
    Installed& p = Part();
    p.primary = primary;
    p.secondary = secondary;
}

}  // namespace vel::ads
