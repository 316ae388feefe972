#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdProfile.h"
#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace vel {
class Engine;
class InputSystem;
}  // namespace vel

namespace vel::ads {

// Both ad networks, simulated as a profile says (see AdProfile.h): initialization, the answer and
// latency of every load, and what the viewer does with every ad shown. Every answer is delivered in the
// platform-events step of a later frame, on the main thread; latencies are seconds of the frame clock,
// so headless runs are exact and repeatable.
//
// A full-screen ad shows the test-ad screen over the game (drawn by DrawScreen, from the front end's last
// drawing pass) and pauses the app while it is up; closing it resumes the app. While it is up the game
// gets no input: in a window the player closes it with its close button (or Escape); headless the viewer
// follows the profile.
class SimulatedAds : public EngineService, public PrimaryNetwork, public SecondaryNetwork {
  public:
    SimulatedAds(Engine& engine, AdProfile profile, bool window, uint64_t seed);
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    // Puts the test-ad screen's input handling in front of the input system's interface layer.
    void InstallInput(InputSystem& input);

    void PlatformEvents() override;

    // PrimaryNetwork
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unit) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unit) override;
    void LoadAppOpenAd(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                       std::function<void(std::unique_ptr<AppOpenAd>, std::optional<AdError>)> done) override;
    AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) override;

    // SecondaryNetwork
    void Initialize(const std::string& gameId, bool testMode,
                    SecondaryInitializationListener* listener) override;
    void SetPrivacy(const RequestPrivacy& privacy) override;
    void Load(const std::string& placementId, SecondaryLoadListener* listener) override;
    void Show(const std::string& placementId, SecondaryShowListener* listener) override;

    // The test-ad screen, when an ad is up.
    void DrawScreen();
    bool Showing() const;
    // Where the screen's close button is, in screen pixels.
    static Rect CloseButton();

    // Each unit's state and every request, show and callback so far, as one line of JSON.
    std::string ReportJson() const;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace vel::ads
