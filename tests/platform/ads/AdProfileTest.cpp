/*
 * Checks how a JSON ad profile is read, refused and located. The fixture writes the text of a test
 * into a temporary content folder and loads it back from the file, so file names and positions in
 * messages are covered as well. A good profile is compared field by field, a malformed one by a
 * piece of its error message. The last two tests cover unit names that parse but are unknown to
 * the caller, and the step from a profile name to a file path.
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
    // The process id in the name keeps test programs running side by side out of each other's
    // folder.
    AdProfileTest() : dir(fs::temp_directory_path() / ("velmora-adprofile-" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "ads");
    }
    ~AdProfileTest() override { fs::remove_all(dir); }
    bool Load(const std::string& text, AdProfile& p, std::string& error) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it. Each call overwrites the previous p.json.
        std::ofstream(dir / "ads" / "p.json") << text;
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
    // The strings become flags in their order: "fail" is false, "fill" is true.
    EXPECT_EQ(p.primary.units.at("r").loads, (std::vector<bool>{false, true}));
    // The primary network sets no rewarded viewer of its own, so the shared one at the top level
    // applies. For interstitials its own "skip" is used.
    EXPECT_EQ(p.primary.Viewer(ads::AdFormat::Rewarded).does, ads::ViewerAction::Close);
    EXPECT_EQ(p.primary.Viewer(ads::AdFormat::Interstitial).does, ads::ViewerAction::Skip);
    // Neither the secondary network nor the shared viewer mentions interstitials, which leaves the
    // default, Watch.
    EXPECT_EQ(p.secondary.Viewer(ads::AdFormat::Interstitial).does, ads::ViewerAction::Watch);
    EXPECT_FALSE(p.secondary.initSucceeds);
    EXPECT_EQ(*p.secondary.units.at("x").fillRate, 0.25);
}

// Every malformed profile is refused with the file, the place and the field.
TEST_F(AdProfileTest, AMalformedProfileNamesTheFileThePlaceAndTheField) {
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
        {"{\"primray\": {}}", "primray: unknown field (expected one of seed, viewer, primary, secondary)"},
        {"{\"primary\": {\"unit\": {}}}", "primary.unit: unknown field"},
        {"[1]", "ads/p.json:1:1: the profile must be an object"},
        {"{\"seed\": 1,", "ads/p.json"},
    };
    for (const auto& [text, expected] : cases) {
        // Fresh objects for each case, so a message left from the previous one cannot satisfy the
        // search.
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
    // The arguments are the names the caller knows, primary first, then secondary. "Rew" is
    // reported although "Rewarded" is known, so names must match in full.
    const auto unknown = p.UnknownUnits({"known"}, {"Rewarded"});
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0], "ads/p.json:2:3: primary.units.typo: the ad manager has no primary unit \"typo\"");
    EXPECT_NE(unknown[1].find("secondary.placements.Rew: the ad manager has no secondary placement"),
              std::string::npos);
}

TEST_F(AdProfileTest, ANameIsAProfileOfTheContentFolderAndAPathIsAFile) {
    fs::path file;
    std::string shown, error;
    // Resolve does not need the file to exist: nothing has written nofill.json into this folder. A
    // missing file shows up later, in Load.
    ASSERT_TRUE(AdProfile::Resolve(dir, "nofill", file, shown, error));
    EXPECT_EQ(file, dir / "ads" / "nofill.json");
    EXPECT_EQ(shown, "ads/nofill.json");
    ASSERT_TRUE(AdProfile::Resolve(dir, "my/own.json", file, shown, error));
    // A path is taken as given and is not joined to the content folder.
    EXPECT_EQ(file, fs::path("my/own.json"));
    EXPECT_FALSE(AdProfile::Resolve(dir, "no fill", file, shown, error));
    AdProfile p;
    EXPECT_FALSE(AdProfile::Load(dir / "ads" / "missing.json", "ads/missing.json", p, error));
    EXPECT_NE(error.find("ads/missing.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace vel::test
