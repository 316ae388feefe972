/*
 * Shows and hides one store panel through static calls that look up the registered instance each
 * time. Other code can open it directly or through the store opener set in OnEnable; both ways end
 * in ShowStorePanel. The watch-ad button only passes a request on to the ads code.
 */
#include "game/ui/StoreMangr.h"

#include <string>

#include "game/ads/AdsInappManager.h"
#include "game/services/AudioMangr.h"
#include "game/services/StoreOpener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vel::game {

namespace {
StoreMangr* Live(const char* caller) {
    StoreMangr* s = StoreMangr::instance.get();
    if (!s) Log::Error(std::string(caller) + ": no store panel is registered");
    return s;
}
}  // namespace

void StoreMangr::Describe(Schema<StoreMangr>& s) {
    s.Field("storePanel", &StoreMangr::storePanel)
        .Required()
        .Field("loadingAdPanel", &StoreMangr::loadingAdPanel)
        .Field("noAdPanel", &StoreMangr::noAdPanel)
        .Op("ShowStorePanel", &StoreMangr::ShowStorePanelOp)
        .Op("HideStorePanel", &StoreMangr::HideStorePanelOp)
        .Op("WatchAd500Coins", &StoreMangr::WatchAd500Coins);
}
VEL_REGISTER(StoreMangr);

// The lambda captures nothing and the live instance is looked up when it is called, so it does not
// matter which instance set it.
void StoreMangr::OnEnable() {
    // Popups open the store through the opener, knowing nothing of this panel.
    SetStoreOpener([] { ShowStorePanel(); });
}

void StoreMangr::OnCreate() {
    if (!instance.Claim(this)) {
        Engine::Current().Destroy(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

// A missing manager is logged by Live, while a missing panel is passed over silently. The sound
// plays only once a panel has been shown.
void StoreMangr::ShowStorePanel() {
    StoreMangr* s = Live("ShowStorePanel");
    if (!s || s->storePanel == nullptr) return;
    s->storePanel->SetActive(true);
    AudioMangr::PlayPopupSound();
}

void StoreMangr::HideStorePanel() {
    StoreMangr* s = Live("HideStorePanel");
    if (!s || s->storePanel == nullptr) return;
    s->storePanel->SetActive(false);
}

// No coins are added here; this only asks for an ad with the Coins reward.
void StoreMangr::WatchAd500Coins() {
    RequestRewardedAd(Reward::Coins);
}

}  // namespace vel::game
