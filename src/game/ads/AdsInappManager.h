#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// The persistent ad manager, as the rest of the game reaches it: through `instance`, which is null
// while no ad manager lives (a scene may run without one; then a request for an ad does nothing).
// The ad networks, the formats and the manager's scene presence are added here by the advertising work.
class AdsInappManager : public Component {
  public:
    static inline Ref<AdsInappManager> instance;

    // Shows a loaded interstitial, or asks for one to be loaded.
    void ShowInterstitial() {}
};

// Asks the live ad manager, if there is one, for an interstitial.
inline void RequestInterstitial() {
    if (AdsInappManager* ads = AdsInappManager::instance.get()) ads->ShowInterstitial();
}

}  // namespace vel::game
