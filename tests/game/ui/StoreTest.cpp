/*
 * Exercises the store panel through StoreMangr's static show and hide calls and its rewarded ad
 * button. As with popups, each scene builds its own store, the first one persists across scene
 * changes, and the fixture keeps the rig of that first one. The last test loads no scene, which
 * leaves the static calls without a store to act on.
 */
#include <gtest/gtest.h>

#include "game/services/PrefKeys.h"
#include "game/support/DressupRig.h"
#include "game/ui/StoreMangr.h"
#include "platform/core/Log.h"

namespace vel::test {
namespace {

using game::StoreMangr;

class StoreTest : public GameTest {
  protected:
    void SetUp() override {
        for (const char* scene : {"MainMenu", "MainGame"}) {
            AddScene(scene, [this] {
                StoreRig s = MakeStore(engine);
                // Later scene loads build further stores; the tests must keep pointing at the
                // first, since that is the instance that stays.
                if (!store.store) store = s;
            });
        }
    }
    StoreRig store;
};

TEST_F(StoreTest, ShowingThePanelPlaysThePopupSoundEachTimeAndHidingIsSilent) {
    LoadScene("MainMenu");
    TakeSounds();
    StoreMangr::ShowStorePanel();
    EXPECT_TRUE(store.panel->activeSelf());
    StoreMangr::HideStorePanel();
    EXPECT_FALSE(store.panel->activeSelf());
    StoreMangr::ShowStorePanel();
    // Two shows with a hide between them give exactly two sounds; a sound from hiding would appear
    // as a third entry.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"popup", "popup"}));
}

TEST_F(StoreTest, WatchingAnAdForCoinsRecordsTheRequestAndKeepsThePanelOpen) {
    LoadScene("MainMenu");
    StoreMangr::ShowStorePanel();
    store.store->WatchAd500Coins();
    EXPECT_EQ(PlayerPrefs::GetString(game::PrefKeys::Reward), "500Coins");
    // No ad manager exists in this rig, so the request ends in an error. The reward name is stored
    // all the same, and the cash stays at 0 because no ad was watched.
    EXPECT_TRUE(Log::Contains("rewarded ad for 500Coins: no ad manager is running", LogLevel::Error));
    EXPECT_TRUE(store.panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::TotalCash), 0);
}

TEST_F(StoreTest, TheFirstStoreSurvivesSceneChanges) {
    LoadScene("MainMenu");
    Step();
    LoadScene("MainGame");
    Step();
    EXPECT_EQ(StoreMangr::instance.get(), store.store);
    StoreMangr::ShowStorePanel();
    EXPECT_TRUE(store.panel->activeSelf());
    // A leftover copy would sit on a scene root; the surviving store does not, so none may be
    // found here.
    for (const auto& root : engine.SceneRoots()) EXPECT_EQ(root->GetComponent<StoreMangr>(), nullptr);
}

TEST_F(StoreTest, WithoutAStoreTheOperationsOnlyLogAnError) {
    TakeSounds();
    StoreMangr::ShowStorePanel();
    StoreMangr::HideStorePanel();
    EXPECT_TRUE(Log::Contains("ShowStorePanel: no store panel is registered"));
    EXPECT_TRUE(Log::Contains("HideStorePanel: no store panel is registered"));
    EXPECT_TRUE(TakeSounds().empty());
}

}  // namespace
}  // namespace vel::test
