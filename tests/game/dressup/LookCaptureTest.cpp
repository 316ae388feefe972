// The capture when its picture cannot be written: nothing stale is previewed, nothing is saved and the
// counter stays; the result stage comes back as it was.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/contest/ContestRig.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::LookCapture;
using game::MainGameScript;
namespace PrefKeys = game::PrefKeys;

class Capture : public ContestTest {
  protected:
    Capture() : folderBefore(Files::DataFolder()) {
        Files::SetDataFolder(dir);
        ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    }
    ~Capture() override {
        ::unsetenv("XDG_PICTURES_DIR");
        Files::SetDataFolder(folderBefore);
    }
    std::filesystem::path folderBefore;
    MainGameScript& game() { return *rig.game; }
};

TEST_F(Capture, ACaptureThatIsNotWrittenPreviewsNothingAndSavesNothing) {
    // A picture of the counter's number from before (a look saved before the store fell back to an
    // older copy, or one left unsaved): it is kept, and the capture takes the next number.
    Image stale;
    stale.width = stale.height = 4;
    stale.rgba.assign(64, 200);
    std::string error;
    ASSERT_TRUE(Png::EncodeFile(stale, Files::PathOf(LookCapture::ScreenshotName(0)), error)) << error;
    LoadContest();
    game().contest.completePanel->SetActive(true);
    game().capture.mainControlsPanel->SetActive(true);
    game().contest.finalizePanel->SetActive(false);  // the look is complete: the result stage shows
    Log::Clear();

    game().CaptureScreenshot();  // this run draws nothing, so the capture cannot be written
    EXPECT_FALSE(game().contest.completePanel->activeSelf());
    Step(2);
    EXPECT_TRUE(game().capture.capturingPanel->activeSelf());
    Seconds(3.1);
    EXPECT_TRUE(game().capture.capturedImageHolder->activeSelf());
    EXPECT_FALSE(game().capture.captureButton->activeSelf());
    auto* picture = game().capture.capturedImageHolder->GetChild(1)->GetComponent<UiImage>();
    EXPECT_EQ(picture->sprite, nullptr);  // not the older picture
    EXPECT_TRUE(Files::Exists(LookCapture::ScreenshotName(0)));
    EXPECT_FALSE(Files::Exists(LookCapture::ScreenshotName(1)));
    EXPECT_TRUE(Log::Contains("screen capture"));

    game().SaveScreenshot();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ScreenshotIndex), 1);
    EXPECT_TRUE(Log::Contains("nothing to save"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pictures"));
    // The result stage is back; the finalize panel, hidden before the capture, stays hidden.
    EXPECT_TRUE(game().contest.completePanel->activeSelf());
    EXPECT_TRUE(game().capture.mainControlsPanel->activeSelf());
    EXPECT_FALSE(game().contest.finalizePanel->activeSelf());
    EXPECT_FALSE(game().capture.capturedImageHolder->activeSelf());
}

}  // namespace
}  // namespace vel::test
