/*
 * Runs the dress-up scene in a test rig and checks how item buttons show their lock, and what a
 * purchase, a rewarded unlock or a refused purchase does to the cash, the unlock key, the popup
 * and the sounds. A test first sets up prefs, price or locked items, then loads the scene, which
 * brings the buttons up in their state. Taps or direct calls then drive a button, and the results
 * are read back from the button's objects and from PlayerPrefs. An unlock is an integer pref under
 * a key of scene, list and index, with 1 for unlocked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "game/support/DressupRig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::ItemButtonScript;
namespace PrefKeys = game::PrefKeys;

// Dress 1 is locked; its key in the dress-up scene.
const std::string kDressKey = "MainGameDressesButtons1Locked";

class ItemLockTest : public DressupTest {
  protected:
    // Loads no scene, so that a test can still change the price, the prefs or the locked items
    // before its own load.
    void SetUp() override {
        PlayerPrefs::SetInt(PrefKeys::FirstTime, 1);
        catalogue.locked = {{"dresses", 1}, {"dresses", 2}};
    }
    // Loads the scene and opens the dresses list, so that its buttons start.
    ItemButtonScript* OpenDress(int i) {
        // Each call loads the scene again, so a test goes on with the button this call returns and
        // not with one from before.
        LoadDressup();
        rig.game->GotoContent(rig.panels.at("dressesContent"));
        Step();
        return rig.Button("dresses", i);
    }
    // Leaves the buy panel out, because a locked item may have it closed (just after loading) or
    // open (after a purchase that failed).
    static void ExpectLocked(const ItemButtonScript* b) {
        EXPECT_TRUE(b->lockImage->activeSelf());
        EXPECT_FALSE(b->applyButton->object()->activeSelf());
        EXPECT_TRUE(b->showBuyPanelButton->object()->activeSelf());
    }
    static void ExpectUnlocked(const ItemButtonScript* b) {
        EXPECT_FALSE(b->lockImage->activeSelf());
        EXPECT_FALSE(b->buyPanel->activeSelf());
        EXPECT_FALSE(b->buyButton->object()->activeSelf());
        EXPECT_FALSE(b->showBuyPanelButton->object()->activeSelf());
        EXPECT_TRUE(b->applyButton->object()->activeSelf());
    }
    // praise is an index into kPraiseLines and must match the value the test gave to
    // Random::Script. The picture is compared with dress 1, so this fits unlocks of that dress
    // alone.
    void ExpectPurchasedPopup(int praise) const {
        EXPECT_TRUE(popups.panel->activeSelf());
        EXPECT_EQ(popups.heading->ShownText(), "Purchased");
        EXPECT_EQ(popups.upper->ShownText(), ItemButtonScript::kPraiseLines[praise]);
        EXPECT_EQ(popups.lower->ShownText(), "Item Unlocked!");
        EXPECT_EQ(popups.image->sprite, rig.Item("dresses", 1)->GetComponent<SpriteRenderer>()->sprite);
        EXPECT_TRUE(popups.frame->activeSelf());
    }
};

TEST_F(ItemLockTest, ALockedItemShowsItsLockAndPriceWithItsBuyPanelClosed) {
    price = 250;
    ItemButtonScript* b = OpenDress(1);
    ExpectLocked(b);
    EXPECT_EQ(b->priceText->ShownText(), "250");
    EXPECT_FALSE(b->buyPanel->activeSelf());
    // Dress 0 is not in the locked list, so the same load must show it open for use beside its
    // locked neighbour.
    ExpectUnlocked(rig.Button("dresses", 0));
}

TEST_F(ItemLockTest, TheBuyPanelButtonOpensOneBuyPanelPerList) {
    ItemButtonScript* one = OpenDress(1);
    ItemButtonScript* two = rig.Button("dresses", 2);
    Tap(one->showBuyPanelButton.get());
    EXPECT_TRUE(one->buyPanel->activeSelf());
    Tap(two->showBuyPanelButton.get());
    EXPECT_FALSE(one->buyPanel->activeSelf());
    EXPECT_TRUE(two->buyPanel->activeSelf());

    // Reopening the list shows every buy panel closed.
    rig.game->GotoContent(rig.panels.at("hairContent"));
    rig.game->GotoContent(rig.panels.at("dressesContent"));
    EXPECT_FALSE(two->buyPanel->activeSelf());
}

TEST_F(ItemLockTest, BuyingSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int price, balance;
        bool bought;
    };
    // A balance equal to the price is enough: 100 of 100 leaves 0, while 99 fails by one. 250
    // leaves 150, and a price of 0 can be paid from an empty purse.
    const Case cases[] = {{100, 100, true}, {100, 99, false}, {100, 250, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "price " << c.price << ", balance " << c.balance);
        PlayerPrefs::SetInt(PrefKeys::TotalCash, c.balance);
        // A round that bought the dress leaves its key at 1. Without this reset ahead of the load,
        // the next round would start with the dress already unlocked.
        PlayerPrefs::SetInt(kDressKey, 0);
        ItemButtonScript* b = OpenDress(1);
        // Set on the loaded button itself, so the purchase has to read the price when the buy
        // button is tapped.
        b->objectPrice = c.price;
        // Clears the popup of the round before, so that the one checked below comes from this tap.
        popups.popups->HidePopup();
        Tap(b->showBuyPanelButton.get());
        // Empties the recorded sounds, so that the lists below hold just what the buy tap caused
        // and not the tap that opened the panel.
        TakeSounds();
        Random::Script({3});
        Tap(b->buyButton.get());
        if (c.bought) {
            EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), c.balance - c.price);
            EXPECT_EQ(PlayerPrefs::GetInt(kDressKey), 1);
            ExpectUnlocked(b);
            ExpectPurchasedPopup(3);
            EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"popup", "positive"}));
        } else {
            EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), c.balance);
            EXPECT_EQ(PlayerPrefs::GetInt(kDressKey), 0);
            ExpectLocked(b);
            EXPECT_TRUE(b->buyPanel->activeSelf());
            EXPECT_EQ(popups.heading->ShownText(), "Insufficient Funds");
            EXPECT_EQ(popups.body->ShownText(), "You do not have enough gems to perform this action.");
            EXPECT_TRUE(popups.storeButton->activeSelf());
            EXPECT_EQ(TakeSounds(), std::vector<std::string>{"popup"});
        }
    }
}

TEST_F(ItemLockTest, ThePurchaseReachesTheDiskWholeAndTheItemStaysUnlockedAfterARestart) {
    PlayerPrefs::SetInt(PrefKeys::TotalCash, 300);
    ItemButtonScript* b = OpenDress(1);
    Tap(b->showBuyPanelButton.get());
    Tap(b->buyButton.get());
    Step();  // the store writes at the end of the frame
    // Reads the saved prefs through a second store, so values held just in memory would not pass.
    // 300 less the price of 100 gives 200, and the key must have been written along with it.
    auto disk = ReopenPrefs();
    EXPECT_EQ(disk->GetInt(PrefKeys::TotalCash), 200);
    EXPECT_EQ(disk->GetInt(kDressKey), 1);

    ItemButtonScript* again = OpenDress(1);
    ExpectUnlocked(again);
    ExpectLocked(rig.Button("dresses", 2));
}

TEST_F(ItemLockTest, ARewardedUnlockCostsNothingAndShowsTheSamePopup) {
    PlayerPrefs::SetInt(PrefKeys::TotalCash, 40);
    ItemButtonScript* b = OpenDress(1);
    Random::Script({5});
    // The balance of 40 is below the usual price of 100, so this unlock would fail if it went
    // through the paid path.
    b->UnlockItemByAd();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 40);
    EXPECT_EQ(PlayerPrefs::GetInt(kDressKey), 1);
    ExpectUnlocked(b);
    ExpectPurchasedPopup(5);
}

TEST_F(ItemLockTest, AskingForAnAdRecordsTheRequestAndLeavesTheItemLocked) {
    ItemButtonScript* b = OpenDress(1);
    // A reward asked for earlier is still recorded; the new request must replace it.
    PlayerPrefs::SetString(PrefKeys::Reward, "500Coins");
    Tap(b->showBuyPanelButton.get());
    b->WatchAdToUnlockIt();
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::Reward), "BuyItem");
    // No ad manager runs in this scene: the request is logged and nothing else happens.
    EXPECT_TRUE(Log::Contains("rewarded ad for BuyItem: no ad manager is running", LogLevel::Error));
    ExpectLocked(b);
    EXPECT_TRUE(b->buyPanel->activeSelf());
}

TEST_F(ItemLockTest, AnItemThatIsNotLockedNeverShowsALock) {
    // A key of 0 means not bought, but that matters just for items the catalogue locks, and dress
    // 0 is not one.
    PlayerPrefs::SetInt("MainGameDressesButtons0Locked", 0);
    ExpectUnlocked(OpenDress(0));
}

// Opens a list during input, as a tap on its category does, and notes each button's lock when the frame
// is drawn.
struct OpenAndLook : EngineService {
    std::function<void()> open;
    std::function<void()> look;
    void Input() override {
        // The exchange empties open before calling it, so the list is opened in the first frame
        // alone.
        if (open) std::exchange(open, nullptr)();
    }
    void Draw() override { look(); }
};

TEST_F(ItemLockTest, AListOpenedDuringAFrameIsDrawnWithEachButtonsOwnLock) {
    catalogue.locked = {{"hair", 1}, {"hair", 2}};
    PlayerPrefs::SetInt("MainGameHairButtons1Locked", 1);  // bought
    LoadDressup();
    ASSERT_FALSE(rig.panels.at("hairContent")->activeSelf());
    std::vector<bool> drawn;
    OpenAndLook service;
    service.open = [&] { rig.game->GotoContent(rig.panels.at("hairContent")); };
    service.look = [&] {
        // Notes one frame, the first in which the list is visible. Later frames could hide a lock
        // that was wrong at first and then put right.
        if (!drawn.empty() || !rig.panels.at("hairContent")->activeSelf()) return;
        for (int i = 0; i < 3; ++i) drawn.push_back(rig.Button("hair", i)->lockImage->activeSelf());
    };
    engine.AddService(&service);
    Step();
    // The service lives on this test's stack, so the engine must let go of it before the test
    // returns.
    engine.RemoveService(&service);
    // Never locked, bought, locked: in the very first frame the list is drawn in.
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, true}));
}

TEST_F(ItemLockTest, AKeyUnderAnotherScenesNameDoesNotUnlock) {
    // The key differs from kDressKey just in its scene name, GameTutorial in place of MainGame, so
    // the dress must stay locked.
    PlayerPrefs::SetInt("GameTutorialDressesButtons1Locked", 1);
    ExpectLocked(OpenDress(1));
}

TEST_F(ItemLockTest, ANegativeAmountIsNeverSpent) {
    PlayerPrefs::SetInt(PrefKeys::TotalCash, 10);
    LoadDressup();
    // Subtracting -5 would raise the balance from 10 to 15; the call must refuse and leave 10.
    // Spending exactly 10 is allowed and ends at 0.
    EXPECT_FALSE(rig.game->DeductMoney(-5));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 10);
    EXPECT_TRUE(rig.game->DeductMoney(10));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 0);
}

}  // namespace
}  // namespace vel::test
