#pragma once

#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel::game {

// The store panel, which offers 500 coins for a rewarded ad. The first instance survives scene
// changes; a copy in a later scene removes itself.
class StoreMangr : public Component {
  public:
    static void Describe(Schema<StoreMangr>& s);

    // The live store manager; reads null when none is registered.
    static inline EngineRef<StoreMangr> instance;

    Ref<SceneObject> storePanel;
    // Kept for the scene's layout; the waiting and no-ad displays are the ad manager's own overlays.
    Ref<SceneObject> loadingAdPanel;
    Ref<SceneObject> noAdPanel;

    void OnCreate() override;
    void OnEnable() override;

    static void ShowStorePanel();
    static void HideStorePanel();
    // Bound to the panel's watch-ad button.
    void WatchAd500Coins();

  private:
    // Schema operations are members; these reach the static forms from the panel's buttons.
    void ShowStorePanelOp() { ShowStorePanel(); }
    void HideStorePanelOp() { HideStorePanel(); }
};

}  // namespace vel::game
