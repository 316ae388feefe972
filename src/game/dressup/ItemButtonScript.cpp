/*
 * Takes a wardrobe item's button from locked to ready to wear. The stored unlock decides what
 * shows: CheckLock() reads it and sets the controls, at start and again after an unlock. Coins and
 * the rewarded ad are two routes into the same Unlock(), which stores the flag, refreshes the
 * controls and shows the purchase popup; the coin route first needs the running dress-up scene to
 * accept the deduction. Buttons in one list work together through their shared parent, so opening
 * one buy panel closes the others.
 */
#include "game/dressup/ItemButtonScript.h"

#include "game/ads/AdsInappManager.h"

#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Shown.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

const char* const ItemButtonScript::kPraiseLines[6] = {"Great choice!",
                                                       "Beautiful Item!",
                                                       "You have a sweet taste!",
                                                       "Amazing Product!",
                                                       "Perfect item to increase win probability!",
                                                       "What a choice!"};

void ItemButtonScript::Describe(Schema<ItemButtonScript>& s) {
    s.Field("buyButton", &ItemButtonScript::buyButton)
        .Required()
        .Field("adButton", &ItemButtonScript::adButton)
        .Required()
        .Field("applyButton", &ItemButtonScript::applyButton)
        .Required()
        .Field("showBuyPanelButton", &ItemButtonScript::showBuyPanelButton)
        .Required()
        .Field("priceText", &ItemButtonScript::priceText)
        .Required()
        .Field("contentImage", &ItemButtonScript::contentImage)
        .Required()
        .Field("buyPanel", &ItemButtonScript::buyPanel)
        .Required()
        .Field("lockImage", &ItemButtonScript::lockImage)
        .Required()
        .Field("objectName", &ItemButtonScript::objectName)
        .Field("objectPrice", &ItemButtonScript::objectPrice)
        .Field("locked", &ItemButtonScript::locked)
        .Op("CheckLock", &ItemButtonScript::CheckLock)
        .Op("ShowBuyPanel", &ItemButtonScript::ShowBuyPanel)
        .Op("RemoveBuyPanel", &ItemButtonScript::RemoveBuyPanel)
        .Op("BuyItem", &ItemButtonScript::BuyItem)
        .Op("WatchAdToUnlockIt", &ItemButtonScript::WatchAdToUnlockIt)
        .Op("UnlockItemByAd", &ItemButtonScript::UnlockItemByAd)
        .Check([](const ItemButtonScript& c, ContentCheck& r) {
            if (!c.GetComponent<UiImage>())
                r.Fail("needs a UiImage on its own object (the background the locked tint colours)");
            if (c.objectPrice < 0) r.Fail("objectPrice must not be negative");
            // The button wires its buy button itself; a binding as well would spend the price twice.
            if (c.buyButton) {
                for (const Binding& b : c.buyButton->onClick.bindings) {
                    if (b.op && b.op->name == "BuyItem")
                        r.Fail(
                            "buyButton must not be bound to BuyItem: the button wires it, and a second "
                            "call would spend the price twice");
                }
            }
        });
}
VEL_REGISTER(ItemButtonScript);

void ItemButtonScript::OnEnable() {
    // A panel left open when the object was disabled does not reappear with it.
    RemoveBuyPanel();
}

void ItemButtonScript::OnStart() {
    CheckLock();
    // The listeners hold a Ref and test it, so a click that arrives after this component is gone
    // does nothing.
    Ref<ItemButtonScript> self(this);
    if (showBuyPanelButton)
        showBuyPanelButton->onClick.AddListener([self] {
            if (self) self->ShowBuyPanel();
        });
    if (buyButton)
        buyButton->onClick.AddListener([self] {
            if (self) self->BuyItem();
        });
}

std::string ItemButtonScript::UnlockKey() const {
    // The active scene is part of the key, so the same objectName in two scenes is unlocked
    // separately in each.
    return PrefKeys::ItemUnlock(Scenes::ActiveName(), objectName);
}

bool ItemButtonScript::IsUnlocked() const {
    // An item not marked locked skips storage altogether. With locked true, a stored 0 keeps it
    // locked and any other value opens it.
    return !locked || PlayerPrefs::GetInt(UnlockKey()) != 0;
}

void ItemButtonScript::CheckLock() {
    // A locked item leaves the buy panel and its buttons as they already are; only the unlocked
    // path below hides them. A price of 150 shows as the plain text "150".
    if (!IsUnlocked()) {
        SetShown(lockImage.get(), true);
        SetShown(applyButton, false);
        if (priceText) priceText->SetPlainText(std::to_string(objectPrice));
        return;
    }
    SetShown(lockImage.get(), false);
    SetShown(buyPanel.get(), false);
    SetShown(buyButton, false);
    SetShown(showBuyPanelButton, false);
    SetShown(applyButton, true);
}

void ItemButtonScript::ShowBuyPanel() {
    if (SceneObject* list = object()->parent()) {
        // The loop closes this button's own panel too, so that panel has to be shown after it.
        for (const auto& child : list->children()) {
            if (auto* button = child->GetComponent<ItemButtonScript>()) button->RemoveBuyPanel();
        }
    }
    SetShown(buyPanel.get(), true);
    // A panel opened on an item at the list's edge would leave its buttons under the viewport's edge:
    // the list scrolls just enough to show the whole panel.
    auto* panel = buyPanel ? buyPanel->GetComponent<RectTransform>() : nullptr;
    // The walk stops at the nearest ScrollRect above the item; with no panel transform, or no
    // scroll list above, nothing scrolls.
    for (SceneObject* up = object()->parent(); panel && up; up = up->parent()) {
        if (auto* scroll = up->GetComponent<ScrollRect>()) {
            scroll->Reveal(*panel);
            break;
        }
    }
}

void ItemButtonScript::RemoveBuyPanel() {
    SetShown(buyPanel.get(), false);
}

void ItemButtonScript::BuyItem() {
    MainGameScript* game = MainGameScript::instance.get();
    if (!game) {
        Log::Error("BuyItem " + objectName + ": no dress-up scene is running");
        return;
    }
    // The key is formed before any coin is spent, so that nothing between the deduction and the
    // unlock can fail: both writes land in this frame's save, or neither does.
    const std::string key = UnlockKey();
    // A refused deduction ends here, with the item still locked and nothing stored.
    if (!game->DeductMoney(objectPrice)) return;
    Unlock(key);
}

// Nothing is unlocked here; the reward callback does that. It is set before the ad is requested,
// so that it is in place when the reward comes, and it replaces the callback set before it.
void ItemButtonScript::WatchAdToUnlockIt() {
    if (AdsInappManager* ads = AdsInappManager::instance.get()) {
        // The reward reaches this button only while it lives: one whose scene is gone unlocks nothing.
        Ref<ItemButtonScript> self(this);
        // The name is copied because the error message needs it when the button no longer exists.
        const std::string name = objectName;
        ads->rewardMethod = [self, name] {
            if (ItemButtonScript* button = self.get())
                button->UnlockItemByAd();
            else
                Log::Error("BuyItem reward for " + name + ": its item button is gone; nothing is unlocked");
        };
    }
    RequestRewardedAd(Reward::UnlockItem);
}

void ItemButtonScript::UnlockItemByAd() {
    // The ad stands in for the price, so no coins are deducted.
    Unlock(UnlockKey());
}

void ItemButtonScript::Unlock(const std::string& key) {
    // The write comes first because CheckLock() reads this value back, and would leave the lock
    // showing if it ran earlier.
    PlayerPrefs::SetInt(key, 1);
    CheckLock();
    RemoveBuyPanel();
    const char* praise = kPraiseLines[Random::Range(0, 5)];
    ManagePopups::ShowPopup("Purchased", praise, "Item Unlocked!",
                            contentImage ? contentImage->sprite : nullptr);
    AudioMangr::PlayPositiveSound();
}

}  // namespace vel::game
