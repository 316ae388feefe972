// Interstitials, app-open ads and banners, played with ad profiles that make each case happen.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "E2eFixture.h"

namespace vel {
namespace {

json State(const json& object, const std::string& type) {
    for (const auto& d : object["detail"]) {
        if (d["type"] == type) return d["state"];
    }
    return json();
}

// The units (or placements) of the shows in a report, in order.
std::vector<std::string> Shown(const json& ads) {
    std::vector<std::string> out;
    for (const auto& s : ads["shows"]) out.push_back(s["unit"]);
    return out;
}

// The times of the requests `call` of `unit` in a report.
std::vector<double> Requests(const json& ads, const std::string& call, const std::string& unit) {
    std::vector<double> out;
    for (const auto& r : ads["requests"]) {
        if (r["call"] == call && r.value("unit", "") == unit) out.push_back(r["t"]);
    }
    return out;
}

TEST_F(E2e, TheInterstitialCascadeShowsTheFirstReadySourceInItsOrder) {
    struct Case {
        std::string profile;
        std::string shown;
        bool secondaryStaysLoaded;
    };
    const std::vector<Case> cases = {
        {"default", "sim-interstitial-1", true},        // unit 1 before the loaded secondary placement
        {"secondarythird", "Interstitial_Sim", false},  // the secondary placement before unit 3
        {"unit2only", "sim-interstitial-2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        ads = c.profile;
        Play("interstitial.script", "MainMenu");
        ASSERT_EQ(printed.size(), 3u);
        // The half-second pause: the loading picture, nothing shown yet.
        EXPECT_TRUE(State(printed[0], "AdsInappManager")["isDisplayingAd"]);
        EXPECT_EQ(printed[1]["showing"]["unit"], c.shown);
        EXPECT_EQ(Shown(printed[2]), std::vector<std::string>{c.shown});
        EXPECT_EQ(printed[2]["showing"], nullptr);
        EXPECT_EQ(printed[2]["secondary"]["placements"]["Interstitial_Sim"]["state"] == "loaded",
                  c.secondaryStaysLoaded);
        if (c.profile != "secondarythird") {
            // A closed primary interstitial asks for unit 1 again, whichever unit it was.
            const double closed = printed[2]["shows"][0]["t"].get<double>() + 3;
            const auto loads = Requests(printed[2], "load", "sim-interstitial-1");
            ASSERT_FALSE(loads.empty());
            EXPECT_GE(loads.back(), closed - 0.1);
        }
    }
}

TEST_F(E2e, WithNothingLoadedAnInterstitialIsOnlyAskedFor) {
    ads = "nofill";
    Play("interstitial.script", "MainMenu");
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_FALSE(State(printed[0], "AdsInappManager")["isDisplayingAd"]);
    EXPECT_TRUE(Shown(printed[2]).empty());
    // The call at 4 s asks both networks for a fresh load.
    bool primary = false, secondary = false;
    for (const auto& r : printed[2]["requests"]) {
        if (r["call"] != "load" || r["t"].get<double>() < 4) continue;
        const std::string unit = r["unit"];
        primary = primary || unit.rfind("sim-interstitial-", 0) == 0;
        secondary = secondary || unit == "Interstitial_Sim";
    }
    EXPECT_TRUE(primary);
    EXPECT_TRUE(secondary);
}

TEST_F(E2e, AppOpenAdsOnlyOnAReturnFromTheBackgroundLongAfterTheGamesOwnAds) {
    Play("app_open.script", "MainMenu");
    ASSERT_EQ(printed.size(), 4u);
    // Loaded while the game started, not shown.
    EXPECT_EQ(printed[0]["primary"]["units"]["sim-app-open-1"]["state"], "loaded");
    EXPECT_TRUE(Shown(printed[0]).empty());
    // The return from the interstitial and the one just after it: nothing.
    EXPECT_EQ(Shown(printed[1]), std::vector<std::string>{"sim-interstitial-1"});
    // 3 s after the interstitial closed: the app-open ad.
    EXPECT_EQ(printed[2]["showing"]["unit"], "sim-app-open-1");
    // Dismissed, unit 1 is asked for again.
    EXPECT_EQ(Requests(printed[3], "load", "sim-app-open-1").size(), 2u);
}

TEST_F(E2e, AppOpenUnit2StandsInWhenUnit1Fails) {
    ads = "appopen2";
    Play("app_open.script", "MainMenu");
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[2]["showing"]["unit"], "sim-app-open-2");
    EXPECT_EQ(Requests(printed[3], "load", "sim-app-open-1").size(), 2u);
    EXPECT_EQ(Requests(printed[3], "load", "sim-app-open-2").size(), 1u);
}

}  // namespace
}  // namespace vel
