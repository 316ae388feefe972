/*
 * Checks file access confined to one data folder: reading, deleting, listing by pattern, and
 * refusing names that could lead elsewhere. The fixture points Files at a temporary folder and
 * puts the earlier one back afterwards, since the setting is shared by the whole process. Test
 * files are written straight to disk, so Files is judged against contents it did not create. The
 * pattern table at the end needs no folder and calls the matcher directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/io/Files.h"

namespace vel::test {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("velmora-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        previous = Files::DataFolder();
        Files::SetDataFolder(dir);
    }
    void TearDown() override {
        // Restored before the folder is deleted, so Files does not go on pointing at a path that
        // is gone.
        Files::SetDataFolder(previous);
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so it closes and flushes at the end of the statement and the text
    // can be read straight after. It bypasses the name check, which lets a test create
    // sub/inner.png.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir, previous;
};

TEST_F(FilesTest, ReadExistsDelete) {
    Write("Dressup Game Screenshot 0.png", "abc");
    EXPECT_TRUE(Files::Exists("Dressup Game Screenshot 0.png"));
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Files::Read("Dressup Game Screenshot 0.png", bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    EXPECT_TRUE(Files::Delete("Dressup Game Screenshot 0.png"));
    EXPECT_FALSE(Files::Exists("Dressup Game Screenshot 0.png"));
    EXPECT_FALSE(Files::Delete("Dressup Game Screenshot 0.png"));  // already gone: nothing happens
    EXPECT_FALSE(Files::Read("Dressup Game Screenshot 0.png", bytes, error));
}

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefused) {
    std::filesystem::create_directories(dir / "sub");
    // These two files exist, so a refusal below comes from the name and not from a missing file.
    // Even a..b, which would stay inside the folder, is refused.
    Write("sub/inner.png", "x");
    Write("a..b", "x");
    for (const char* name :
         {"", ".", "..", "../outside.png", "sub/inner.png", "sub\\inner.png", "/etc/passwd", "a..b"}) {
        EXPECT_FALSE(Files::ValidName(name)) << name;
        EXPECT_FALSE(Files::Exists(name)) << name;
        EXPECT_FALSE(Files::Delete(name)) << name;
        EXPECT_TRUE(Files::PathOf(name).empty()) << name;
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Files::Read(name, bytes, error)) << name;
        EXPECT_NE(error.find("refused"), std::string::npos) << name;
    }
    // The refused Delete must have left the file in the subfolder alone.
    EXPECT_TRUE(std::filesystem::exists(dir / "sub/inner.png"));
    EXPECT_TRUE(Files::ValidName("My Art 3.png"));
}

TEST_F(FilesTest, ListMatchesPatternsSorted) {
    for (const char* n : {"b.png", "a.png", "c.PNG", "shot.png.tmp", "notes.txt", "x1.png", "x22.png"})
        Write(n, "");
    std::filesystem::create_directories(dir / "folder.png");  // not a file
    // Matching is case-sensitive, which leaves out c.PNG, and the whole name must fit, which
    // leaves out shot.png.tmp.
    EXPECT_EQ(Files::List("*.png"), (std::vector<std::string>{"a.png", "b.png", "x1.png", "x22.png"}));
    // A question mark stands for exactly one character, so x22.png does not fit.
    EXPECT_EQ(Files::List("x?.png"), (std::vector<std::string>{"x1.png"}));
    EXPECT_EQ(Files::List("*"), (std::vector<std::string>{"a.png", "b.png", "c.PNG", "notes.txt",
                                                          "shot.png.tmp", "x1.png", "x22.png"}));
    EXPECT_TRUE(Files::List("*.jpg").empty());
}

TEST(FilesMatch, Patterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.png", "a.png", true},
        {"*.png", ".png", true},
        {"*.png", "a.png.tmp", false},
        {"*.png", "a.pn", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"?", "", false},
        {"?", "x", true},
        {"", "", true},
        {"*", "", true},
        {"**x", "abx", true},
        {"*a*a*a*b", "aaaaaaaaaaaaaaaa", false},
        {"Dressup Game Screenshot *.png", "Dressup Game Screenshot 12.png", true},
    };
    // The row with several stars and a run of a's has no b to end on, so it must fail after the
    // possible splits are ruled out; a matcher that retried them all blindly would slow down
    // sharply.
    for (const auto& c : cases)
        EXPECT_EQ(Files::Matches(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

}  // namespace
}  // namespace vel::test
