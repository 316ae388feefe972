#pragma once

#include <string>

#include "platform/core/Component.h"

namespace vel {
class Button;
class Text;
class UiImage;
}  // namespace vel

namespace vel::game {

// One item button of a wardrobe list. A locked item shows its lock, price and buy panel until it is
// bought with coins or unlocked by a rewarded ad; from then on (for good: the unlock is stored under
// the item's own key) it shows only the apply button, which wears the item.
class ItemButtonScript : public Component {
  public:
    static void Describe(Schema<ItemButtonScript>& s);

    Ref<Button> buyButton;           // buys the item for coins
    Ref<Button> adButton;            // unlocks it by a rewarded ad
    Ref<Button> applyButton;         // wears it; shown only once it is unlocked
    Ref<Button> showBuyPanelButton;  // opens the buy panel; hidden once unlocked
    Ref<Text> priceText;
    Ref<UiImage> contentImage;  // the item's picture
    Ref<SceneObject> buyPanel;
    Ref<SceneObject> lockImage;
    std::string objectName;  // the item's name part of its unlock key, set by the catalogue
    int objectPrice = 0;     // coins
    bool locked = true;

    void OnEnable() override;
    void OnStart() override;

    void CheckLock();
    void ShowBuyPanel();
    void RemoveBuyPanel();
    void BuyItem();
    void WatchAdToUnlockIt();
    void UnlockItemByAd();

    // The preference key that holds this item's unlock, under the active scene's name.
    std::string UnlockKey() const;
    bool IsUnlocked() const;

    // The praise lines of the purchase popup, drawn uniformly.
    static const char* const kPraiseLines[6];

  private:
    // Stores the unlock and shows it: the steps a purchase and an ad reward share.
    void Unlock(const std::string& key);
};

}  // namespace vel::game
