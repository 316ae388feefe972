/*
 * Checks reading an ad profile from JSON: the values it yields, the errors for bad input, shared
 * show caps and the lookup of a profile by name or path. The fixture writes the text to a file in
 * a temporary folder and loads it through AdProfile::Load, so parsing and file access are tested
 * together. Failures are judged by their message, which has to lead the writer of a profile to the
 * file, the position and the field. Tables of bad input pair each text with the part of the
 * message that matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ads/AdProfile.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;
using ads::AdProfile;

class AdProfileTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // files. Within one process the tests run one after another, and the destructor removes the
    // folder before the next fixture makes it again.
    AdProfileTest() : dir(fs::temp_directory_path() / ("velmora-adprofile-" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "ads");
    }
    ~AdProfileTest() override { fs::remove_all(dir); }
    bool Load(const std::string& text, AdProfile& p, std::string& error) {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Load opens it; a named stream still open here could leave the
        // text unwritten.
        std::ofstream(dir / "ads" / "p.json") << text;
        // The second argument is the name used in messages. That is why the expected errors begin
        // with ads/p.json and do not contain the temporary folder.
        return AdProfile::Load(dir / "ads" / "p.json", "ads/p.json", p, error);
    }
    fs::path dir;
};

TEST_F(AdProfileTest, AProfileReadsItsNetworksUnitsAndViewer) {
    AdProfile p;
    std::string error;
    ASSERT_TRUE(Load(R"({"seed": 3, "viewer": {"rewarded": {"does": "close", "after": 2, "length": 6}},
        "primary": {"initialize": {"after": 0.5, "adapters": [{"name": "A", "state": "ready"}, {"name": "B", "state": "notReady"}]},
                    "units": {"r": {"loads": ["fail", "fill"], "after": 1}},
                    "viewer": {"interstitial": {"does": "skip"}}},
        "secondary": {"initialize": {"succeeds": false}, "placements": {"x": {"format": "rewarded", "fillRate": 0.25}}}})",
                     p, error))
        << error;
    EXPECT_EQ(p.seed, 3u);
    EXPECT_EQ(p.primary.adapters.size(), 2u);
    // The list of outcomes becomes booleans in the same order: "fail" is false and "fill" is true.
    EXPECT_EQ(p.primary.units.at("r").loads, (std::vector<bool>{false, true}));
    // The viewer is looked up in steps. Rewarded is not given under primary, so the top-level
    // entry applies; interstitial is given there and yields Skip. The secondary network has no
    // interstitial at either level and falls back to Watch.
    EXPECT_EQ(p.primary.Viewer(ads::AdFormat::Rewarded).does, ads::ViewerAction::Close);
    EXPECT_EQ(p.primary.Viewer(ads::AdFormat::Interstitial).does, ads::ViewerAction::Skip);
    EXPECT_EQ(p.secondary.Viewer(ads::AdFormat::Interstitial).does, ads::ViewerAction::Watch);
    EXPECT_FALSE(p.secondary.initSucceeds);
    EXPECT_EQ(*p.secondary.units.at("x").fillRate, 0.25);
}

// Every malformed profile is refused with the file, the place and the field.
TEST_F(AdProfileTest, AMalformedProfileNamesTheFileThePlaceAndTheField) {
    // Positions are line and column counted from 1, and for a bad field they point at its key. In
    // the first row column 30 is the opening quote of "loads", although the wrong item is the
    // second in the list; the index [1] in the path tells which.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"primary\": {\"units\": {\"r\": {\"loads\": [\"fill\", \"maybe\"]}}}}",
         "ads/p.json:1:30: primary.units.r.loads[1]: expected \"fill\" or \"fail\""},
        {"{\"primary\": {\"units\": {\"r\": {\"after\": 1}}}}",
         "primary.units.r: give either \"loads\" or \"fillRate\""},
        {"{\"primary\": {\"units\": {\"r\": {\"loads\": [\"fill\"], \"fillRate\": 1}}}}", "give either"},
        {"{\"secondary\": {\"placements\": {\"p\": {\"fillRate\": 2}}}}",
         "secondary.placements.p.fillRate: expected a number from 0 to 1"},
        {"{\"secondary\": {\"initialize\": {\"after\": -1}}}",
         "secondary.initialize.after: expected seconds from 0 up to 3600"},
        {"{\"primary\": {\"initialize\": {\"adapters\": [{\"name\": \"A\"}]}}}",
         "primary.initialize.adapters[0]: expected"},
        {"{\"viewer\": {\"rewarded\": {\"does\": \"close\"}}}", "viewer.rewarded: \"close\" needs \"after\""},
        {"{\"viewer\": {\"rewarded\": {\"does\": \"nap\"}}}", "viewer.rewarded.does: expected \"watch\""},
        {"{\"viewer\": {\"rewarded\": {\"length\": 0}}}", "viewer.rewarded.length: expected seconds above 0"},
        {"{\"primray\": {}}",
         "primray: unknown field (expected one of seed, viewer, primary, secondary, caps)"},
        {"{\"primary\": {\"unit\": {}}}", "primary.unit: unknown field"},
        {"[1]", "ads/p.json:1:1: the profile must be an object"},
        {"{\"seed\": 1,", "ads/p.json"},
    };
    for (const auto& [text, expected] : cases) {
        AdProfile p;
        std::string error;
        EXPECT_FALSE(Load(text, p, error)) << text;
        // Finding a part is enough, so a row may give just the piece it is about, and the full
        // message can change around it. A fresh profile and error string for each row keep one
        // case's message from satisfying the next.
        EXPECT_NE(error.find(expected), std::string::npos) << text << "\n  gave: " << error;
    }
}

TEST_F(AdProfileTest, AUnitsCapIsItsOwnOrANamedOneSharedWithOthers) {
    AdProfile p;
    std::string error;
    // "full" is shared by a unit of one network and a placement of the other, while "b" writes its
    // cap in place.
    ASSERT_TRUE(Load(R"({"caps": {"full": {"shows": 1, "seconds": 90}},
        "primary": {"units": {"a": {"loads": ["fill"], "cap": "full"}, "b": {"loads": ["fill"], "cap": {"shows": 3, "seconds": 60.5}},
                              "c": {"loads": ["fill"]}}},
        "secondary": {"placements": {"x": {"loads": ["fill"], "cap": "full"}}}})",
                     p, error))
        << error;
    EXPECT_EQ(p.primary.units.at("a").cap, "full");
    EXPECT_EQ(p.secondary.units.at("x").cap, "full");
    EXPECT_EQ(p.primary.units.at("c").cap, "");
    // A cap written in place is also entered in p.caps under a key of its own. The test takes that
    // key from the unit rather than spelling it, so the way it is formed can change.
    const std::string own = p.primary.units.at("b").cap;
    ASSERT_EQ(p.caps.count(own), 1u);
    EXPECT_EQ(p.caps.at(own).shows, 3);
    EXPECT_EQ(p.caps.at(own).seconds, 60.5);
    EXPECT_EQ(p.caps.at("full").seconds, 90);
}

// A cap no console would take is refused where it is written.
TEST_F(AdProfileTest, AHostileCapIsRefusedWithItsPlace) {
    // Two kinds of refusal appear here. A number too large to be read is reported at the value
    // itself, as column 26 for 1000000000000; one that reads but breaks a rule is reported at its
    // key, as column 17 for 0 shows. The rows go just past the limits, such as 86401 seconds where
    // 86400 is allowed, and repeat some rules for caps written inside a unit or a placement.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"caps": {"c": {"shows": 0, "seconds": 90}}})",
         "ads/p.json:1:17: caps.c.shows: expected a whole number"},
        {R"({"caps": {"c": {"shows": -2, "seconds": 90}}})",
         "caps.c.shows: expected a whole number of shows from 1"},
        {R"({"caps": {"c": {"shows": 1.5, "seconds": 90}}})", "caps.c.shows"},
        {R"({"caps": {"c": {"shows": 1001, "seconds": 90}}})", "caps.c.shows"},
        {R"({"caps": {"c": {"shows": 1000000000000, "seconds": 90}}})",
         "ads/p.json:1:26: number out of range"},
        {R"({"caps": {"c": {"shows": 1, "seconds": -90}}})",
         "caps.c.seconds: expected seconds above 0 up to 86400"},
        {R"({"caps": {"c": {"shows": 1, "seconds": 0}}})", "caps.c.seconds"},
        {R"({"caps": {"c": {"shows": 1, "seconds": 86401}}})", "caps.c.seconds"},
        {R"({"caps": {"c": {"shows": 1, "seconds": 1e300}}})", "ads/p.json:1:40: number out of range"},
        {R"({"caps": {"c": {"shows": 1, "seconds": "90"}}})", "caps.c.seconds"},
        {R"({"caps": {"c": {"shows": 1}}})", "caps.c: a cap needs \"shows\" and \"seconds\""},
        {R"({"caps": {"c": {"shows": 1, "seconds": 9, "per": "day"}}})", "caps.c.per: unknown field"},
        {R"({"caps": {"c": 5}})", "caps.c: expected an object"},
        {R"({"caps": {"": {"shows": 1, "seconds": 9}}})", "a cap's name is 1 to 64 characters"},
        {R"({"primary": {"units": {"u": {"loads": ["fill"], "cap": "nope"}}}})",
         "ads/p.json:1:49: primary.units.u.cap: no cap \"nope\" under \"caps\""},
        {R"({"primary": {"units": {"u": {"loads": ["fill"], "cap": {"shows": 0, "seconds": 5}}}}})",
         "primary.units.u.cap.shows: expected a whole number"},
        {R"({"secondary": {"placements": {"p": {"loads": ["fill"], "cap": {"shows": 1, "seconds": -1}}}}})",
         "secondary.placements.p.cap.seconds"},
        {R"({"primary": {"units": {"u": {"loads": ["fill"], "cap": 3}}}})",
         "primary.units.u.cap: expected a cap's name"},
    };
    for (const auto& [text, expected] : cases) {
        AdProfile p;
        std::string error;
        EXPECT_FALSE(Load(text, p, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << "\n  gave: " << error;
    }
}

TEST_F(AdProfileTest, UnitsTheManagerDoesNotUseAreNamedWithTheirPlace) {
    AdProfile p;
    std::string error;
    ASSERT_TRUE(
        Load("{\"primary\": {\"units\": {\"known\": {\"loads\": [\"fill\"]},\n  \"typo\": {\"loads\": "
             "[\"fill\"]}}},"
             " \"secondary\": {\"placements\": {\"Rew\": {\"loads\": [\"fail\"]}}}}",
             p, error))
        << error;
    // "known" is in the first list and is not reported. "Rew" is, even though it begins like
    // "Rewarded": names must match whole. Primary findings come before secondary ones.
    const auto unknown = p.UnknownUnits({"known"}, {"Rewarded"});
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0], "ads/p.json:2:3: primary.units.typo: the ad manager has no primary unit \"typo\"");
    EXPECT_NE(unknown[1].find("secondary.placements.Rew: the ad manager has no secondary placement"),
              std::string::npos);
}

TEST_F(AdProfileTest, ANameIsAProfileOfTheContentFolderAndAPathIsAFile) {
    fs::path file;
    std::string shown, error;
    // Nothing has written nofill.json, yet Resolve succeeds: it works out the path and leaves a
    // missing file to Load, as the last lines show.
    ASSERT_TRUE(AdProfile::Resolve(dir, "nofill", file, shown, error));
    EXPECT_EQ(file, dir / "ads" / "nofill.json");
    EXPECT_EQ(shown, "ads/nofill.json");
    // A slash or an extension makes the argument a path, which is taken as given and not placed
    // under the content folder. A name with a space is neither and is refused.
    ASSERT_TRUE(AdProfile::Resolve(dir, "my/own.json", file, shown, error));
    EXPECT_EQ(file, fs::path("my/own.json"));
    EXPECT_FALSE(AdProfile::Resolve(dir, "no fill", file, shown, error));
    AdProfile p;
    EXPECT_FALSE(AdProfile::Load(dir / "ads" / "missing.json", "ads/missing.json", p, error));
    EXPECT_NE(error.find("ads/missing.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace vel::test
