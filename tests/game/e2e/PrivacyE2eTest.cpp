// Consent before personalised ads, the audience's child-directed requests and age screen, and the
// frequency caps of the default profile, over whole runs.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "E2eFixture.h"

namespace vel {
namespace {

// The load requests of a report (either network), in order.
std::vector<json> Loads(const json& ads) {
    std::vector<json> out;
    for (const auto& r : ads["requests"]) {
        if (r["call"] == "load") out.push_back(r);
    }
    return out;
}

bool AnyAppOpenLoad(const json& ads) {
    for (const auto& r : Loads(ads)) {
        if (r.value("format", "") == "appOpen") return true;
    }
    return false;
}

// Every load carries the same privacy: personalised or not, child-directed or not, and the rating.
void ExpectLoadsCarry(const json& ads, bool personalised, bool childDirected, const std::string& rating) {
    const auto loads = Loads(ads);
    ASSERT_FALSE(loads.empty());
    for (const auto& r : loads) {
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["personalised"], personalised);
        EXPECT_EQ(r["childDirected"], childDirected);
        EXPECT_EQ(r.value("maxRating", ""), rating);
    }
}

TEST_F(E2e, ConsentComesBeforeTheFirstRequestAndIsKeptAcrossARestart) {
    region = ads::Region::Eea;
    Play("privacy_consent_first.script", "MainMenu");
    ASSERT_EQ(printed.size(), 3u);
    // Four seconds in: the form is up and neither network was even initialized.
    EXPECT_TRUE(printed[0]["requests"].empty()) << printed[0]["requests"].dump();
    EXPECT_EQ(printed[1]["AdConsent"], 2);
    EXPECT_TRUE(
        std::regex_match(printed[1]["AdConsentDate"].get<std::string>(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
    ExpectLoadsCarry(printed[2], false, false, "");
    EXPECT_EQ(printed[2]["requests"][0]["call"], "setPrivacy");  // before the networks initialize

    // The next start reads the answer: no form, the same requests; then the options change it.
    Play("privacy_consent_kept.script", "MainMenu");
    ASSERT_EQ(printed.size(), 3u);
    // The options page's switch shows the answer given before.
    for (const auto& d : printed[0]["detail"]) {
        if (d["type"] == "ConsentForm") {
            EXPECT_EQ(d["state"]["personalised"], false);
        }
    }
    EXPECT_EQ(printed[1]["AdConsent"], 1);
    const auto loads = Loads(printed[2]);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front()["personalised"], false);
    // The rewarded loads asked for after the new answer carry it, and so does the secondary network.
    int rewarded = 0;
    for (const auto& r : loads) {
        if (r["unit"] != "sim-rewarded" && r["unit"] != "Rewarded_Sim") continue;
        if (r["t"].get<double>() < 5) continue;  // the start's loads, before the new answer
        ++rewarded;
        EXPECT_EQ(r["personalised"], true) << r.dump();
    }
    EXPECT_GE(rewarded, 2);
    json setPrivacy;
    for (const auto& r : printed[2]["requests"]) {
        if (r["call"] == "setPrivacy") setPrivacy = r;
    }
    EXPECT_EQ(setPrivacy["personalised"], true);
}

TEST_F(E2e, WhereNoFormIsNeededAdsStartAtOnceAndArePersonalised) {
    Play("interstitial.script", "MainMenu");
    ASSERT_GE(printed.size(), 2u);
    ExpectLoadsCarry(printed[1], true, false, "");
}

TEST_F(E2e, AChildrensBuildSendsChildDirectedGRequestsAndNoAppOpenAd) {
    region = ads::Region::Eea;
    audience = ads::Audience::Children;
    Play("privacy_children.script", "MainMenu");
    ASSERT_EQ(printed.size(), 1u);
    ExpectLoadsCarry(printed[0], false, true, "G");
    EXPECT_FALSE(AnyAppOpenLoad(printed[0]));
    EXPECT_TRUE(printed[0]["shows"].empty());
}

TEST_F(E2e, AMixedBuildAsksTheAgeOnceAndTreatsUnderThirteensAsChildren) {
    region = ads::Region::Eea;
    audience = ads::Audience::Mixed;
    Play("privacy_age_once.script", "MainMenu");
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0]["requests"].empty());
    EXPECT_EQ(printed[1]["AgeGroup"], 1);
    EXPECT_FALSE(printed[1].contains("AdConsent"));  // a child is never asked for consent
    ExpectLoadsCarry(printed[2], false, true, "G");
    EXPECT_FALSE(AnyAppOpenLoad(printed[2]));

    Play("privacy_age_asked.script", "MainMenu");
    ASSERT_EQ(printed.size(), 1u);
    ExpectLoadsCarry(printed[0], false, true, "G");
}

TEST_F(E2e, AMixedBuildsOlderPlayerAnswersTheConsentFormAndKeepsTheGRating) {
    region = ads::Region::Uk;
    audience = ads::Audience::Mixed;
    Play("privacy_age_older.script", "MainMenu");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[0]["requests"].empty());
    ExpectLoadsCarry(printed[1], true, false, "G");
    EXPECT_FALSE(AnyAppOpenLoad(printed[1]));
}

// The interstitials shown in a report, by time.
std::vector<double> InterstitialTimes(const json& ads) {
    std::vector<double> out;
    for (const auto& s : ads["shows"]) {
        if (s["format"] == "interstitial") out.push_back(s["t"]);
    }
    return out;
}

TEST_F(E2e, TheDefaultProfileShowsAtMostOneInterstitialInNinetySeconds) {
    Play("pacing_three_contests.script", "MainMenu");
    ASSERT_EQ(printed.size(), 1u);
    const auto times = InterstitialTimes(printed[0]);
    ASSERT_GE(times.size(), 2u) << printed[0]["shows"].dump();
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 90 - 1e-6) << i;
    // A capped unit answers no fill, so the cascade fell through rather than waiting.
    bool capped = false;
    for (const auto& c : printed[0]["callbacks"]) capped = capped || c.value("detail", "") == "frequency cap";
    EXPECT_TRUE(capped);

    // The same run with the caps lifted shows them all.
    ads = "uncapped";
    Play("pacing_three_contests.script", "MainMenu");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_GT(InterstitialTimes(printed[0]).size(), times.size() * 2);
}

TEST_F(E2e, AUnitsOwnCapCountsItsShowsOverItsSecondsAndFreesUpAfter) {
    ads = (work / "owncap.json").string();
    std::ofstream(ads) << R"({
      "viewer": {"interstitial": {"does": "watch", "length": 3}},
      "primary": {"initialize": {"adapters": [{"name": "A", "state": "ready"}]}, "units": {
        "sim-banner-1": {"loads": ["fail"]}, "sim-banner-2": {"loads": ["fail"]}, "sim-rewarded": {"loads": ["fail"]},
        "sim-app-open-1": {"loads": ["fail"]}, "sim-app-open-2": {"loads": ["fail"]},
        "sim-interstitial-1": {"loads": ["fill"], "after": 1, "cap": {"shows": 2, "seconds": 60}},
        "sim-interstitial-2": {"loads": ["fail"]}, "sim-interstitial-3": {"loads": ["fail"]}}},
      "secondary": {"placements": {"Interstitial_Sim": {"loads": ["fail"]}, "Rewarded_Sim": {"loads": ["fail"]}}}})";
    Play("pacing_own_cap.script", "MainMenu");
    ASSERT_EQ(printed.size(), 1u);
    // Two at once, then none until the first of them is 60 seconds old.
    const auto times = InterstitialTimes(printed[0]);
    ASSERT_EQ(times.size(), 3u) << printed[0]["shows"].dump();
    EXPECT_LT(times[1] - times[0], 60);
    EXPECT_GE(times[2] - times[0], 60 - 1e-6);
    int capped = 0;
    for (const auto& c : printed[0]["callbacks"]) capped += c.value("detail", "") == "frequency cap";
    EXPECT_GE(capped, 1);
}

}  // namespace
}  // namespace vel
