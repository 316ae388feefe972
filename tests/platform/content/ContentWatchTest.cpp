#include "platform/content/ContentWatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"
#include "platform/ui/Text.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLabel = "Canvas/MainPanel/QuickPlayButton/Label";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The main menu playing from a copy of the content folder, watched, at the phone's step.
class ContentWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("velmora-watch-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy(VELMORA_CONTENT_DIR, work / "content", fs::copy_options::recursive);
        Log::Clear();
        RuntimeOptions o;
        o.contentDir = work / "content";
        o.dataDir = work / "data";
        o.seed = 1;
        o.firstScene = "MainMenu";
        runtime = std::make_unique<Runtime>(o);
        std::string error;
        ASSERT_TRUE(runtime->Start(error)) << error;
        front = std::make_unique<FrontEnd>(*runtime, false);
        front->WatchContent();
        ASSERT_TRUE(runtime->LoadFirstScene(error)) << error;
        Frames(10);
    }
    void TearDown() override {
        front.reset();
        runtime.reset();
        fs::remove_all(work);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step();
    }
    // Edits a content file: `from` replaced by `to`, once.
    void Edit(const std::string& rel, const std::string& from, const std::string& to) {
        std::string text = ReadAll(work / "content" / rel);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << rel << " has no " << from;
        WriteAll(work / "content" / rel, text.replace(at, from.size(), to));
    }
    std::string Label() {
        SceneObject* o = runtime->engine().Find(kLabel);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no label)";
    }
    const ContentWatch& watch() { return *front->watch(); }

    fs::path work;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<FrontEnd> front;
};

TEST_F(ContentWatchTest, AChangedSceneIsBuiltAgainInPlaceWithinASecond) {
    Frames(60);
    EXPECT_EQ(watch().Reloads(), 0);  // nothing changed, nothing built
    SceneObject* before = runtime->engine().Find(kLabel);
    Edit("templates/menu/Canvas.json", "\"Quick play\"", "\"Play fast\"");
    Frames(60);  // a second at the phone's step
    EXPECT_EQ(watch().Reloads(), 1);
    EXPECT_EQ(Label(), "Play fast");
    EXPECT_EQ(runtime->engine().ActiveSceneName(), "MainMenu");
    EXPECT_NE(runtime->engine().Find(kLabel), before);
    EXPECT_EQ(watch().Problem(), "");
    Frames(60);
    EXPECT_EQ(watch().Reloads(), 1);  // once per change
}

TEST_F(ContentWatchTest, AChangedPictureOrTemplateBuildsTheSceneAgain) {
    const std::string picture = "sprites/ui/button_lilac.svg";
    WriteAll(work / "content" / picture, ReadAll(work / "content" / picture) + "\n<!-- edited -->\n");
    Frames(60);
    EXPECT_EQ(watch().Reloads(), 1);
    Edit("templates/ItemButton.json", "{", "{ ");
    Frames(60);
    EXPECT_EQ(watch().Reloads(), 2);
    EXPECT_EQ(watch().Problem(), "");
}

// The changed files are checked apart from the scene playing: the dress-up scene's own checks (one
// canvas of each kind in the scene) hold for the copy built beside it.
TEST_F(ContentWatchTest, TheDressUpSceneReloadsAsCleanlyAsTheMenu) {
    ASSERT_TRUE(runtime->engine().LoadSceneNow("MainGame"));
    Frames(5);
    const std::string picture = "sprites/ui/button_pink.svg";
    WriteAll(work / "content" / picture, ReadAll(work / "content" / picture) + "\n");
    Frames(60);
    EXPECT_EQ(watch().Problem(), "");
    EXPECT_EQ(watch().Reloads(), 1);
    EXPECT_EQ(runtime->engine().ActiveSceneName(), "MainGame");
}

// A broken file leaves the scene playing as it was, with the problem's place on the notice, until a
// later change mends it.
TEST_F(ContentWatchTest, ABrokenFileKeepsTheSceneAndSaysWhere) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* told;  // in the notice
    } cases[] = {
        {"templates/menu/Canvas.json", "\"Quick play\",", "\"Quick play\"", "templates/menu/Canvas.json:"},
        {"templates/menu/Canvas.json", "\"sprites/ui/button_lilac.svg\"", "\"sprites/ui/no_such.svg\"",
         "no_such.svg"},
        {"templates/menu/Canvas.json", "\"type\": \"Text\"", "\"type\": \"Txet\"", "Txet"},
        {"templates/ItemButton.json", "{", "{ ,", "templates/ItemButton.json:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        const std::string good = ReadAll(work / "content" / c.file);
        const int reloads = watch().Reloads();
        SceneObject* before = runtime->engine().Find(kLabel);
        Edit(c.file, c.from, c.to);
        Frames(60);
        EXPECT_EQ(watch().Reloads(), reloads);
        EXPECT_EQ(runtime->engine().Find(kLabel), before);
        EXPECT_EQ(Label(), "Quick play");
        EXPECT_NE(watch().Problem().find(c.told), std::string::npos) << watch().Problem();
        // The game plays on over the broken file, and its mending loads.
        Frames(30);
        WriteAll(work / "content" / c.file, good);
        Frames(60);
        EXPECT_EQ(watch().Reloads(), reloads + 1);
        EXPECT_EQ(watch().Problem(), "");
        EXPECT_EQ(Label(), "Quick play");
    }
}

}  // namespace
}  // namespace vel
