// The showcase scene drawn headless must match its reference frames, within a small tolerance, so a
// drawing regression fails the build. Set VELMORA_UPDATE_GOLDEN=1 to write new reference frames
// after a deliberate change (and look at them before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/headless/Driver.h"
#include "platform/headless/FrontEnd.h"
#include "platform/io/Png.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

struct Diff {
    double differingShare = 0;  // pixels whose largest channel difference is above the tolerance
    int largest = 0;
};

Diff Compare(const Image& a, const Image& b, int tolerance) {
    Diff d;
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++differing;
    }
    d.differingShare = static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
    return d;
}

TEST(ShowcaseGolden, FramesMatchTheReference) {
    fs::path work = fs::temp_directory_path() / ("velmora-golden-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "content");
    // A content folder whose build is just the showcase, over the game's own files.
    for (const char* d : {"scenes", "sprites", "fonts", "sounds", "templates", "text"})
        fs::create_directory_symlink(fs::path(VELMORA_CONTENT_DIR) / d, work / "content" / d);
    std::ofstream(work / "content/build.json") << R"({"scenes": ["Showcase"]})";

    const fs::path frames[] = {work / "start.png", work / "after-tap.png"};
    std::string script = "frames 2\nscreenshot " + frames[0].string() +
                         "\nwait 0.5\ntap Canvas/ShineButton\nframes 20\nscreenshot " + frames[1].string() +
                         "\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(script, commands, error)) << error;
    {
        RuntimeOptions o;
        o.contentDir = work / "content";
        o.dataDir = work / "data";
        o.seed = 7;
        Runtime runtime(o);
        ASSERT_TRUE(runtime.Start(error)) << error;
        FrontEnd front(runtime, false);
        std::ostringstream out;
        Driver driver(runtime, front.Hooks(), out);
        ASSERT_EQ(driver.Run(commands, 0, error), 0) << error;
    }
    EXPECT_FALSE(Log::Contains("Showcase.json")) << "the showcase scene has content errors";

    bool update = std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr;
    const char* names[] = {"showcase_start.png", "showcase_after_tap.png"};
    for (int i = 0; i < 2; ++i) {
        fs::path golden = fs::path(VELMORA_FIXTURES_DIR) / "golden" / names[i];
        if (update) fs::copy_file(frames[i], golden, fs::copy_options::overwrite_existing);
        Image want, got;
        ASSERT_TRUE(Png::DecodeFile(golden, want, error)) << error;
        ASSERT_TRUE(Png::DecodeFile(frames[i], got, error)) << error;
        ASSERT_EQ(want.width, got.width);
        ASSERT_EQ(want.height, got.height);
        Diff d = Compare(want, got, 24);
        // Text antialiasing and particle edges may move by a shade; shapes may not.
        EXPECT_LT(d.differingShare, 0.002)
            << names[i] << ": " << d.differingShare * 100 << "% of pixels differ (largest difference "
            << d.largest << "); the frame is in " << frames[i];
    }
    if (!HasFailure()) fs::remove_all(work);
}

}  // namespace
}  // namespace vel
