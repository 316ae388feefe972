// Rewarded ads through the whole game, one ad profile a run.

#include "game/e2e/E2eFixture.h"

namespace vel {
namespace {

// The manager's reported flags.
json Flags(const json& object) {
    for (const auto& c : object["detail"])
        if (c["type"] == "AdsInappManager") return c["state"];
    // Without a manager in the report the lookup of a flag gives null, which equals neither true
    // nor false, so the caller's check fails instead of passing by accident.
    return json::object();
}

// Entries that lack the key are read as an empty string, so they do not match the names counted
// here and do not throw.
int Count(const json& report, const char* list, const char* key, const std::string& value) {
    int n = 0;
    for (const auto& e : report[list])
        if (e.value(key, "") == value) ++n;
    return n;
}

TEST_F(E2e, AnItemUnlockedByAnAdCostsNothingAndShowsThePurchasedPopup) {
    Play("ads_unlock_item.script", "MainGame");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0]["shows"].size(), 1u);
    EXPECT_EQ(printed[0]["shows"][0]["unit"], "Rewarded_Sim");
    EXPECT_EQ(printed[0]["shows"][0]["completed"], true);
}

TEST_F(E2e, FiveHundredCoinsInTheDressUpSceneWithoutAPopupAndInTheMenuWithOne) {
    ads = "instant";
    Play("ads_coins_dressup.script", "MainGame");
    ASSERT_EQ(printed.size(), 1u);
    // Everything fills at once: the primary unit is asked for in the request and shown first.
    EXPECT_EQ(printed[0]["shows"].size(), 1u);
    // The same instant profile stays in force for the second run; what the menu shows is checked
    // by the script itself.
    Play("ads_coins_menu.script", "MainMenu");
}

TEST_F(E2e, NothingFillsTheLoadingPictureForFiveSecondsThenNoAdForOneAndAHalf) {
    ads = "nofill";
    Play("ads_nofill.script", "MainMenu");
    // The five reports follow the wait in order: two while the loading picture is up, one with the
    // no-ad notice, one after it has gone, and a last one with the totals.
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(Flags(printed[0])["isWaitingForRewarded"], true);
    EXPECT_EQ(Flags(printed[1])["isWaitingForRewarded"], true);  // the second request joined no wait
    EXPECT_EQ(Flags(printed[2])["isWaitingForRewarded"], false);
    EXPECT_EQ(Flags(printed[2])["isWaitingForNoAdAvailable"], true);
    EXPECT_EQ(Flags(printed[3])["isWaitingForNoAdAvailable"], false);
    EXPECT_TRUE(printed[4]["shows"].empty());
    // Each request asked the primary network for a fresh rewarded ad; none filled.
    EXPECT_EQ(Count(printed[4], "requests", "unit", "sim-rewarded"), 2);
}

TEST_F(E2e, WithNoReadyAdapterThePrimaryNetworkIsNeverAskedForAnAd) {
    ads = "noadapter";
    Play("ads_noadapter.script", "MainMenu");
    const json& r = printed.at(0);
    EXPECT_EQ(r["primary"]["initialized"], false);
    // The initialization request is logged under the network's name too, so a count of 1 means
    // that no ad request followed it.
    EXPECT_EQ(Count(r, "requests", "network", "primary"), 1);  // initialization alone
    EXPECT_EQ(r["shows"].at(0)["network"], "secondary");
}

TEST_F(E2e, WithTheSecondaryNetworkDownTheWaitEndsOnThePrimaryAd) {
    ads = "nosecondary";
    Play("ads_nosecondary.script", "MainMenu");
    const json& r = printed.at(0);
    EXPECT_EQ(r["secondary"]["initialized"], false);
    // The secondary network never came up, so the ad that ends the wait has to be the primary one,
    // and the failure must also be in the log.
    EXPECT_EQ(r["shows"].at(0)["network"], "primary");
    EXPECT_TRUE(Log::Contains("ZEPHRA ADS INITIALIZATION FAILED...", LogLevel::Error));
}

TEST_F(E2e, ARewardedAdClosedEarlyGrantsNothing) {
    ads = "closeearly";
    Play("ads_closeearly.script", "MainMenu");
    const json& r = printed.at(0);
    // Two ads must really have been shown, or the loop below would pass over an empty list and
    // prove nothing.
    ASSERT_EQ(r["shows"].size(), 2u);
    for (const auto& s : r["shows"]) EXPECT_EQ(s["completed"], false);
    EXPECT_EQ(Count(r, "callbacks", "callback", "userEarnedReward"), 0);
}

TEST_F(E2e, TheCloseButtonEndsARewardedAdEarlyWithoutTheReward) {
    Play("ads_close_button.script", "MainMenu");
    const json& shows = printed.at(0)["shows"];
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0]["completed"], false);
    // The first ad is closed within two seconds and does not count as completed. The second runs
    // to its end, which shows that an early close does not spoil the next ad.
    EXPECT_LT(shows[0]["closedAfter"].get<double>(), 2.0);
    EXPECT_EQ(shows[1]["completed"], true);
}

TEST_F(E2e, TheFirstScenesManagerServesTheRunAndLaterCopiesRemoveThemselves) {
    Play("ads_second_manager.script", "Splash");
    ASSERT_EQ(printed.size(), 2u);
    // A single path means that the copies in later scenes are gone and one manager is left.
    EXPECT_EQ(printed[0]["paths"], json::array({"AdsInappManager"}));
    // Each network was initialized once, by the first scene's manager.
    const json& r = printed[1];
    int inits = 0;
    // The comparison adds 1 for each initialize call. With two networks the sum must be 2; a later
    // copy that started them again would raise it.
    for (const auto& q : r["requests"]) inits += q["call"] == "initialize";
    EXPECT_EQ(inits, 2);
}

}  // namespace
}  // namespace vel
