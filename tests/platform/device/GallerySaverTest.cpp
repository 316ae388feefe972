/*
 * Checks that GallerySaver copies a picture into an album under a free name, reports a failure
 * with a message and finds the pictures folder from the environment. The fixture gives each test a
 * temporary folder with one source file and deletes it afterwards. Save is handed its folders
 * directly, so only the last test changes environment variables.
 */
#include "platform/device/GallerySaver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vel::test {
namespace {

namespace fs = std::filesystem;

class GallerySaverTest : public ::testing::Test {
  protected:
    GallerySaverTest() {
        // The process id keeps test programs running at the same time out of each other's folders;
        // the remove that follows clears what an interrupted run with the same id left.
        dir = fs::temp_directory_path() / ("velmora-gallery-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        source = dir / "data" / "Dressup Game Screenshot 0.png";
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(source) << "picture bytes";
    }
    ~GallerySaverTest() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, source;
};

TEST_F(GallerySaverTest, CopiesIntoTheAlbumAndNeverReplacesAPicture) {
    const fs::path pictures = dir / "Pictures";
    std::ofstream(pictures / "ignored");  // no folder yet: made by the save
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        fs::path saved;
        std::string error;
        ASSERT_TRUE(GallerySaver::Save(source, pictures, "Velmora", "My Art", saved, error)) << error;
        names.push_back(saved.filename().string());
        EXPECT_EQ(Read(saved), "picture bytes");
    }
    // The title has no extension, yet the saved names end in .png like the source. Numbering
    // starts at 2 for the second copy.
    EXPECT_EQ(names, (std::vector<std::string>{"My Art.png", "My Art (2).png", "My Art (3).png"}));
    // Exactly three entries also means that no partial or helper file stays in the album.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures / "Velmora"), fs::directory_iterator()), 3);
}

TEST_F(GallerySaverTest, AFailureIsReportedAndTheSourceStays) {
    std::ofstream(dir / "NotAFolder") << "x";
    struct Case {
        fs::path file, pictures;
        std::string album, name;
    } cases[] = {
        {source, dir / "NotAFolder", "Velmora", "My Art"},               // the pictures folder is a file
        {dir / "data" / "missing.png", dir / "P", "Velmora", "My Art"},  // nothing to copy
        {source, dir / "P", "../Elsewhere", "My Art"},                   // an album that leaves the folder
        {source, dir / "P", "Velmora", "a/b"},                           // a name with a folder in it
        {source, {}, "Velmora", "My Art"},                               // no pictures folder at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures.string() + " " + c.album + " " + c.name);
        fs::path saved;
        std::string error;
        EXPECT_FALSE(GallerySaver::Save(c.file, c.pictures, c.album, c.name, saved, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read(source), "picture bytes");
    }
    // "../Elsewhere" below P would have come out here, beside P.
    EXPECT_FALSE(fs::exists(dir / "Elsewhere"));
}

TEST_F(GallerySaverTest, ThePicturesFolderFollowsTheEnvironment) {
    const char* oldHome = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may not hold after setenv changes the
    // variable.
    const std::string home = oldHome ? oldHome : "";
    ::setenv("XDG_PICTURES_DIR", (dir / "Mine").c_str(), 1);
    EXPECT_EQ(GallerySaver::PicturesFolder(), dir / "Mine");
    ::unsetenv("XDG_PICTURES_DIR");
    // A home with no folders of its own set: its Pictures.
    ::setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(GallerySaver::PicturesFolder(), dir / "Pictures");
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace vel::test
