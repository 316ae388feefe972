/*
 * Plays rewarded ads through the ad manager and checks what reaches the player's balance, the
 * disk, the log and the popups. Some tests run the whole path: simulated networks are registered,
 * a scene is loaded, an ad is asked for by reward name and frames are stepped until the balance
 * settles. Others set the pending reward and call the show-complete callback themselves, then step
 * a frame, because the grant is made in a frame and not in the callback. The fixture's manager and
 * popup pointers are filled while a scene is built, so a scene has to be loaded before either is
 * used.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ads/AdsInappManager.h"
#include "game/dressup/ItemButtonScript.h"
#include "game/services/PrefKeys.h"
#include "game/support/DressupRig.h"
#include "platform/ads/Privacy.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace vel::test {
namespace {

using ads::ShowCompletionState;
using ads::ViewerAction;
using game::AdsInappManager;
using game::PrefKeys::TotalCash;

// The ad manager as every scene carries it, in the dress-up scene's name (coins go to the store alone)
// and in a scene of another name with the popups; networks simulated from a profile built here.
class AdsManagerTest : public GameTest {
  protected:
    // Registering a scene only stores its builder; the manager and popups come into being when a
    // test loads that scene.
    void SetUp() override {
        for (const char* scene : {"MainGame", "GameTutorial"}) {
            AddScene(scene, [this] {
                AdsInappManager* m = Add<AdsInappManager>(engine, "Ads", nullptr);
                // These ids have to match the unit names that Networks() puts in the profile, or
                // the simulated networks hold no unit for what the manager requests.
                m->admobRewardedID = "rw";
                m->zephraAdsRewardedId = "Rewarded";
                m->zephraAdsInterStitialId = "Interstitial";
                m->usingRewardedAd = true;
                // The first manager built is kept. A later load builds another one, but the tests
                // go on with the first, so a test that wants the new one sets this pointer to null
                // before loading.
                if (!manager) manager = m;
                PopupRig p = MakePopups(engine);
                if (!popups.panel) popups = p;
            });
        }
    }
    // Tests that call the callbacks directly never create networks, so sim may be null. Otherwise
    // it is taken out of the engine here, while the object still exists.
    void TearDown() override {
        if (sim) engine.RemoveService(sim.get());
    }
    // Networks that answer as `profile` says; the primary one with a ready adapter when `primary`.
    void Networks(ViewerAction does, bool primary, bool secondary) {
        // A fresh profile each time, so nothing set for one case carries over to the next.
        ads::AdProfile p;
        p.file = "test";
        if (primary) {
            p.primary.adapters = {{"A", true}};
            p.primary.units["rw"] = {std::nullopt, {true}, std::nullopt, 1.0};
        }
        // The secondary units below are filled in either way; with false it is the failed start
        // that keeps this network out.
        p.secondary.initSucceeds = secondary;
        p.secondary.units["Rewarded"] = {ads::AdFormat::Rewarded, {true}, std::nullopt, 0};
        p.secondary.units["Interstitial"] = {ads::AdFormat::Interstitial, {true}, std::nullopt, 0};
        ads::ViewerPlan v{does, 2, 5};
        // Both networks get the same viewer, so a case expects the same coins whichever of them
        // shows the ad.
        p.primary.viewer[ads::AdFormat::Rewarded] = v;
        p.secondary.viewer[ads::AdFormat::Rewarded] = v;
        sim = std::make_unique<ads::SimulatedAds>(engine, p, false, 0);
        engine.AddService(sim.get());
    }
    // Counts 60 frames to the second, so Seconds(3) steps 180. The half rounds to the nearest
    // frame, as the cast alone would drop a frame from a product just under a whole number.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

    std::unique_ptr<ads::SimulatedAds> sim;
    // Not owned: the engine's object holds the component, and a test that destroys that object
    // clears this pointer too.
    AdsInappManager* manager = nullptr;
    PopupRig popups;
    game::ItemButtonScript* first = nullptr;
    game::ItemButtonScript* last = nullptr;
};

// One reward per watched ad, from either network, none for an ad closed early, skipped or failing to
// show; the coins reach the disk in the save at the end of the frame that grants them.
TEST_F(AdsManagerTest, AWatchedAdGrantsOnceAndAClosedSkippedOrFailedOneNothing) {
    struct Case {
        ViewerAction does;
        bool secondary;  // false: the secondary network is down and the primary ad is shown after the wait
        int coins;
    };
    const Case cases[] = {{ViewerAction::Watch, true, 500},  {ViewerAction::Close, true, 0},
                          {ViewerAction::Skip, true, 0},     {ViewerAction::Fail, true, 0},
                          {ViewerAction::Watch, false, 500}, {ViewerAction::Close, false, 0},
                          {ViewerAction::Fail, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "action " << static_cast<int>(c.does) << " secondary " << c.secondary);
        // The networks are registered before the scene is loaded, so the manager finds them from
        // its first frame.
        Networks(c.does, true, c.secondary);
        PlayerPrefs::SetInt(TotalCash, 100);
        LoadScene("MainGame");
        Seconds(1);
        manager->FetchAndCheckRewardedAd("500Coins");
        // Stays -1 until the balance first moves, which makes the disk check run once, in the very
        // frame of the grant.
        int granted = -1;
        // Fourteen seconds, 840 frames, leave room for the wait before the primary ad, for the ad
        // itself and for a wrong second grant to show up.
        for (int frame = 0; frame < 60 * 14; ++frame) {
            Step();
            if (granted < 0 && PlayerPrefs::GetInt(TotalCash) != 100) {
                granted = frame;
                // A fresh read of the stored file, so coins held only in memory fail here. In a
                // case worth 0 coins any change of the balance fails too, since the disk would
                // have to hold 100.
                EXPECT_EQ(ReopenPrefs()->GetInt(std::string(TotalCash)), 100 + c.coins);
            }
        }
        // Catches a double grant: a watched ad must end at 600, and a second reward would make it
        // 1100.
        EXPECT_EQ(PlayerPrefs::GetInt(TotalCash), 100 + c.coins);
        // The service leaves the engine before it is freed, and the manager is destroyed and its
        // pointer cleared so that the next round's load supplies a new one.
        engine.RemoveService(sim.get());
        sim.reset();
        engine.DestroyImmediate(manager->object());
        manager = nullptr;
    }
}

// A scene without the forms its player needs first: the fault is logged and no network is started, so
// nothing is requested without the answer.
TEST_F(AdsManagerTest, WithoutTheFormAPlayerNeedsNoNetworkStarts) {
    for (auto [region, audience] : {std::pair{ads::Region::Eea, ads::Audience::General},
                                    std::pair{ads::Region::Other, ads::Audience::Mixed}}) {
        ads::Privacy::Set(engine.world(), region, audience);
        // Both networks could serve and the viewer would watch, so an empty request list can only
        // come from the missing form.
        Networks(ViewerAction::Watch, true, true);
        // Cleared in each round, so a message from the first pair cannot satisfy the check for the
        // second.
        Log::Clear();
        LoadScene("MainGame");
        Seconds(3);
        EXPECT_TRUE(Log::Contains(audience == ads::Audience::Mixed ? "no age screen is loaded"
                                                                   : "none is loaded; no ad is requested"));
        EXPECT_FALSE(manager->isAdmobInitialized);
        EXPECT_EQ(nlohmann::json::parse(sim->ReportJson())["requests"], nlohmann::json::array());
        engine.RemoveService(sim.get());
        sim.reset();
        engine.DestroyImmediate(manager->object());
        manager = nullptr;
    }
}

// Callbacks that arrive between two frames are handed off together by the next Step. Skipped and
// Unknown pay nothing and leave the loaded flag set; two Completed calls before one Step pay 500,
// not 1000, and clear the flag. The five further frames show that no second grant was left
// waiting.
TEST_F(AdsManagerTest, TwoRewardsBeforeOneHandOffGrantOnceAndSkippedShowsKeepThePlacement) {
    LoadScene("MainGame");
    PlayerPrefs::SetInt(TotalCash, 0);
    manager->reward = game::Reward::Coins;
    manager->isZephraAdsRewardedLoaded = true;
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Skipped);
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Unknown);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(TotalCash), 0);
    EXPECT_TRUE(manager->isZephraAdsRewardedLoaded);
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Completed);
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Completed);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(TotalCash), 500);
    EXPECT_FALSE(manager->isZephraAdsRewardedLoaded);
    Step(5);
    EXPECT_EQ(PlayerPrefs::GetInt(TotalCash), 500);
}

TEST_F(AdsManagerTest, ARewardNameTheGameDoesNotGrantIsLoggedAndShowsNoAd) {
    // A watching viewer on working networks: an ad started by mistake would pay out and move the
    // balance from 100 within the eight seconds below.
    Networks(ViewerAction::Watch, true, true);
    PlayerPrefs::SetInt(TotalCash, 100);
    LoadScene("MainGame");
    Seconds(1);
    Log::Clear();
    // Echo is off only around the call that is expected to log an error.
    Log::SetEcho(false);
    manager->FetchAndCheckRewardedAd("100Coins");
    Log::SetEcho(true);
    EXPECT_TRUE(Log::Contains("\"100Coins\" is no reward", LogLevel::Error));
    Seconds(8);
    EXPECT_FALSE(manager->reward.has_value());
    EXPECT_EQ(PlayerPrefs::GetInt(TotalCash), 100);
}

// The tutorial scene is the first one loaded here, so popups holds its rig. The balance goes from
// 20 to 520, and the popup opens in the same frame.
TEST_F(AdsManagerTest, CoinsEarnedInTheTutorialLandWithThePopup) {
    LoadScene("GameTutorial");
    PlayerPrefs::SetInt(TotalCash, 20);
    manager->reward = game::Reward::Coins;
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Completed);
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(TotalCash), 520);
    EXPECT_TRUE(popups.panel->activeSelf());
    EXPECT_EQ(popups.heading->ShownText(), "Reward");
    EXPECT_EQ(popups.body->ShownText(), "You Earned 500 Coins for Free");
}

// The reward goes to the button that asked last, and one whose scene is gone unlocks nothing.
TEST_F(AdsManagerTest, ABuyItemRewardReachesTheLastAskingButtonOnlyWhileItLives) {
    AddScene("Shop", [this] {
        for (const char* name : {"First", "Last"}) {
            auto* b = Add<game::ItemButtonScript>(engine, name, nullptr);
            b->objectName = name;
            (std::string(name) == "First" ? first : last) = b;
        }
    });
    // Shop has no manager of its own, so MainGame is loaded first and its manager is used on
    // through the later loads.
    LoadScene("MainGame");
    LoadScene("Shop");
    first->WatchAdToUnlockIt();
    last->WatchAdToUnlockIt();
    manager->reward = game::Reward::UnlockItem;
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Completed);
    Step();
    // The key is the scene's name, the object's name and "Locked", and despite that word a 1
    // records an item that has been unlocked.
    EXPECT_EQ(PlayerPrefs::GetInt("ShopLastLocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShopFirstLocked"), 0);
    last->WatchAdToUnlockIt();
    // Leaving Shop ends its buttons while the request from Last is still open. From here first and
    // last must not be followed; only the log and the stored keys are read.
    LoadScene("MainGame");
    Log::Clear();
    manager->OnZephraAdsShowComplete("Rewarded", ShowCompletionState::Completed);
    Step();
    EXPECT_TRUE(Log::Contains("BuyItem reward for Last: its item button is gone; nothing is unlocked",
                              LogLevel::Error));
    // Nor may the unlock be filed under the scene that is loaded when the reward arrives.
    EXPECT_EQ(PlayerPrefs::GetInt("MainGameLastLocked"), 0);
}

}  // namespace
}  // namespace vel::test
