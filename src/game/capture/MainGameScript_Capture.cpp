// Screenshots of the finished look: the capture, its preview, saving it to the photo gallery, deleting
// it and sharing it.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/capture/ShareLook.h"
#include "game/dressup/MainGameScript.h"
#include "game/shell/PrefKeys.h"
#include "game/ui/AudioMangr.h"
#include "game/ui/ManagePopups.h"
#include "platform/core/Log.h"
#include "platform/device/GallerySaver.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
using M = MainGameScript;

constexpr const char* kAlbum = "Velmora";
constexpr const char* kGalleryName = "My Art";
constexpr double kCapturingSeconds = 3.0;

void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

int32_t CurrentNumber() {
    return PlayerPrefs::GetInt(PrefKeys::ScreenshotIndex);
}
}  // namespace

std::string MainGameScript::ScreenshotName(int32_t number) {
    return "Dressup Game Screenshot " + std::to_string(number) + ".png";
}

void MainGameScript::DescribeCapture(Schema<MainGameScript>& s) {
    s.Field("mainControlsPanel", &M::mainControlsPanel)
        .Required()
        .Field("capturingPanel", &M::capturingPanel)
        .Required()
        .Field("captureButton", &M::captureButton)
        .Required()
        .Field("capturedImageHolder", &M::capturedImageHolder)
        .Required()
        .Op("CaptureScreenshot", &M::CaptureScreenshot)
        .Op("ShowCapturedImage", &M::ShowCapturedImage)
        .Op("SaveScreenshot", &M::SaveScreenshot)
        .Op("DeleteScreenshot", &M::DeleteScreenshot)
        .Op("ShareScreenshot", &M::ShareScreenshot)
        .Field("savedHeading", &M::savedHeading)
        .Field("savedText", &M::savedText)
        .Field("notCopiedText", &M::notCopiedText);
    s.Check([](const M& c, ContentCheck& r) {
        if (c.capturedImageHolder && !c.PreviewImage())
            r.Fail("capturedImageHolder needs an image control on its second child: the preview's picture");
    });
}

UiImage* MainGameScript::PreviewImage() const {
    SceneObject* second = capturedImageHolder ? capturedImageHolder->GetChild(1) : nullptr;
    return second ? second->GetComponent<UiImage>() : nullptr;
}

void MainGameScript::CaptureScreenshot() {
    StartRoutine(CaptureScr());
}

Routine MainGameScript::CaptureScr() {
    hiddenForCapture_.clear();
    for (const Ref<SceneObject>& panel : {mainControlsPanel, completePanel, finalizePanel}) {
        if (!panel || !panel->activeSelf()) continue;
        hiddenForCapture_.push_back(panel);
        panel->SetActive(false);
    }
    co_await EndOfFrame{};
    // The frame just drawn has no controls: it is the picture. An unsaved capture of the same number
    // goes first, so a capture that cannot be written leaves no older picture behind to preview.
    const std::string name = ScreenshotName(CurrentNumber());
    Files::Delete(name);
    ScreenCapture::CaptureScreenshot(name);
    co_await EndOfFrame{};
    // Shown only now, after the captured frame: the notice is never in the picture.
    Show(capturingPanel, true);
    co_await WaitSeconds(kCapturingSeconds);
    Show(capturingPanel, false);
    Show(captureButton, false);
    ShowCapturedImage();
}

void MainGameScript::ShowCapturedImage() {
    UiImage* preview = PreviewImage();
    if (preview) preview->sprite = nullptr;
    const std::string name = ScreenshotName(CurrentNumber());
    std::vector<uint8_t> bytes;
    std::string error;
    Image image;
    // Reading waits for the background encoder, so the file is whole by now.
    if (!Files::Read(name, bytes, error) || !Png::Decode(bytes, image, error)) {
        Log::Error("screenshot: cannot show \"" + name + "\": " + error);
    } else if (preview) {
        preview->sprite = Sprite::FromWholeImage(std::move(image), {0.0f, 0.0f}, 1.0f);
    }
    Show(capturedImageHolder, true);
}

// The result stage comes back as it was before the capture. The finalize panel returns only when it
// was shown then: once the look is complete it holds the button that starts the count, and offering
// that again on the result stage would start a second count.
void MainGameScript::RestoreAfterCapture() {
    for (const Ref<SceneObject>& panel : hiddenForCapture_) Show(panel, true);
    hiddenForCapture_.clear();
    // The camera comes back with them: the look can be photographed again (a new pose, another share).
    Show(captureButton, true);
}

void MainGameScript::SaveScreenshot() {
    AudioMangr::PlayButtonSound();
    RestoreAfterCapture();
    Show(capturedImageHolder, false);
    const int32_t n = CurrentNumber();
    const std::string name = ScreenshotName(n);
    if (!Files::Exists(name)) {
        // The capture was never written: nothing to keep, and the number stays free.
        Log::Error("screenshot: \"" + name + "\" was not written, nothing to save");
        return;
    }
    // The player is told where the look went once the copy is over (or that only the game kept it).
    GallerySaver::SaveImageToGallery(Files::PathOf(name), kAlbum, kGalleryName,
                                     [self = Ref<MainGameScript>(this)](bool saved, const std::string&) {
                                         if (self) self->TellSaved(saved);
                                     });
    if (n < std::numeric_limits<int32_t>::max()) PlayerPrefs::SetInt(PrefKeys::ScreenshotIndex, n + 1);
}

void MainGameScript::TellSaved(bool copied) {
    const std::string& text = copied ? savedText : notCopiedText;
    if (!savedHeading.empty() && !text.empty()) ManagePopups::ShowPopup(savedHeading, text);
}

void MainGameScript::DeleteScreenshot() {
    if (UiImage* preview = PreviewImage()) preview->sprite = nullptr;
    Files::Delete(ScreenshotName(CurrentNumber()));
    Show(capturedImageHolder, false);
    AudioMangr::PlayButtonSound();
    RestoreAfterCapture();
}

void MainGameScript::ShareScreenshot() {
    // Every PNG of the folder counts, whatever its name.
    const auto count = static_cast<int64_t>(Files::List("*.png").size());
    ShareLook(ScreenshotName(static_cast<int32_t>(count - 1)));
}

}  // namespace vel::game
