// The saved outfits' list: what a damaged or edited file leaves, and a save that cannot be written.

#include "game/capture/OutfitStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/Files.h"

namespace vel::game {
namespace {

namespace fs = std::filesystem;

class OutfitStoreTest : public ::testing::Test {
  protected:
    OutfitStoreTest() : before(Files::DataFolder()) {
        dir = fs::temp_directory_path() / ("velmora-outfits-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Files::SetDataFolder(dir);
    }
    ~OutfitStoreTest() override {
        Files::SetDataFolder(before);
        fs::remove_all(dir);
    }
    void Write(const std::string& text) { std::ofstream(dir / OutfitStore::kFile) << text; }
    fs::path before, dir;
};

TEST_F(OutfitStoreTest, ASavedListReadsBackAndLinesThatDoNotReadAreLeftOut) {
    OutfitStore store;
    std::string error, replaced;
    ASSERT_TRUE(store.Load(error)) << error;  // no file yet: an empty list
    EXPECT_EQ(store.Count(), 0);
    store.Put(0, "CODEONE", "outfit-0-0.thumb", replaced);
    store.Put(11, "CODETWELVE", "", replaced);
    ASSERT_TRUE(store.Save(error)) << error;
    OutfitStore again;
    ASSERT_TRUE(again.Load(error)) << error;
    EXPECT_EQ(again.slot(0).code, "CODEONE");
    EXPECT_EQ(again.slot(0).thumbnail, "outfit-0-0.thumb");
    EXPECT_EQ(again.slot(11).code, "CODETWELVE");
    EXPECT_EQ(again.Count(), 2);

    // An edited file: a slot out of range, a thumbnail outside the folder or of another kind, extra
    // words and a blank line are left out; the good lines stay.
    Write(
        "velmora-outfits 1\n3 GOOD outfit-3-1.thumb\n12 BAD\n-1 BAD\n4 BAD ../prefs.store\n"
        "5 BAD photo.png\n6 BAD outfit-6-0.thumb extra\n\nseven BAD\n");
    ASSERT_TRUE(again.Load(error)) << error;
    EXPECT_EQ(again.Count(), 1);
    EXPECT_EQ(again.slot(3).code, "GOOD");
    EXPECT_EQ(again.slot(3).thumbnail, "outfit-3-1.thumb");
}

TEST_F(OutfitStoreTest, AFileThatIsNoListIsKeptAsideAndASaveThatCannotBeWrittenSaysSo) {
    Write("velmora-prefs 1\nTotalCash i 500\n");
    OutfitStore store;
    std::string error;
    EXPECT_FALSE(store.Load(error));
    EXPECT_NE(error.find("kept aside"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(dir / "outfits.txt.damaged"));
    EXPECT_EQ(store.Count(), 0);

    // A folder where the list goes: nothing replaces it, and the failure is told.
    fs::create_directory(dir / OutfitStore::kFile);
    std::string replaced;
    store.Put(2, "CODE", "", replaced);
    EXPECT_FALSE(store.Save(error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / OutfitStore::kFile));
    EXPECT_FALSE(store.Load(error));  // read as what it is: no list
}

}  // namespace
}  // namespace vel::game
