// Screenshots of the finished look: the capture, its preview, saving it to the photo gallery, deleting
// it and sharing it.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/dressup/LookCapture.h"
#include "game/services/AudioMangr.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "game/services/SceneParts.h"
#include "game/services/ShareLook.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/device/GallerySaver.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
constexpr const char* kAlbum = "Velmora";
constexpr const char* kGalleryName = "My Art";
constexpr double kCapturingSeconds = 3.0;

int32_t CurrentNumber() {
    return PlayerPrefs::GetInt(PrefKeys::ScreenshotIndex);
}

constexpr std::string_view kScreenshotPrefix = "Dressup Game Screenshot ";
constexpr std::string_view kScreenshotSuffix = ".png";

// The number of a screenshot's file name ("Dressup Game Screenshot 12.png": 12); -1 for another name.
int32_t NumberOf(std::string_view name) {
    if (!name.starts_with(kScreenshotPrefix) || !name.ends_with(kScreenshotSuffix)) return -1;
    const std::string_view digits = name.substr(
        kScreenshotPrefix.size(), name.size() - kScreenshotPrefix.size() - kScreenshotSuffix.size());
    // Written without leading zeros or a sign, as the game names them.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return -1;
    int32_t n = -1;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return err == std::errc() && end == digits.data() + digits.size() ? n : -1;
}
}  // namespace

std::string LookCapture::ScreenshotName(int32_t number) {
    return std::string(kScreenshotPrefix) + std::to_string(number) + std::string(kScreenshotSuffix);
}

int32_t LookCapture::HighestScreenshotNumber() {
    int32_t highest = -1;
    for (const std::string& name : Files::List("Dressup Game Screenshot *.png"))
        highest = std::max(highest, NumberOf(name));
    return highest;
}

void LookCapture::Check(ContentCheck& r) const {
    if (capturedImageHolder && !PreviewImage())
        r.Fail("capturedImageHolder needs an image control on its second child: the preview's picture");
}

UiImage* LookCapture::PreviewImage() const {
    SceneObject* second = capturedImageHolder ? capturedImageHolder->GetChild(1) : nullptr;
    return second ? second->GetComponent<UiImage>() : nullptr;
}

void LookCapture::Capture() {
    scene_.host.StartRoutine(CaptureScr());
}

Routine LookCapture::CaptureScr() {
    hiddenForCapture_.clear();
    for (const Ref<SceneObject>& panel : {mainControlsPanel, scene_.completePanel, scene_.finalizePanel}) {
        if (!panel || !panel->activeSelf()) continue;
        hiddenForCapture_.push_back(panel);
        panel->SetActive(false);
    }
    co_await EndOfFrame{};
    // The frame just drawn has no controls: it is the picture. Its number is above every screenshot
    // in the folder, whatever the counter says: a store that fell back to an older backup (or a look
    // kept from an earlier contest) must never be overwritten. The counter follows, so the preview,
    // delete and save work on this picture.
    int32_t number = CurrentNumber();
    if (const int32_t highest = HighestScreenshotNumber();
        highest >= number && highest < std::numeric_limits<int32_t>::max()) {
        Log::Info("screenshot: the counter says " + std::to_string(number) + " but screenshot " +
                  std::to_string(highest) + " is kept; this one is numbered " + std::to_string(highest + 1));
        number = highest + 1;
        PlayerPrefs::SetInt(PrefKeys::ScreenshotIndex, number);
    }
    lastCapture_ = number;
    const std::string name = ScreenshotName(number);
    // A capture that cannot be written leaves no older picture of that name behind to preview.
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

void LookCapture::ShowCapturedImage() {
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
void LookCapture::RestoreAfterCapture() {
    for (const Ref<SceneObject>& panel : hiddenForCapture_) Show(panel, true);
    hiddenForCapture_.clear();
    // The camera comes back with them: the look can be photographed again (a new pose, another share).
    Show(captureButton, true);
}

void LookCapture::Save() {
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
    GallerySaver::SaveImageToGallery(
        Files::PathOf(name), kAlbum, kGalleryName,
        [host = Ref<Component>(&scene_.host), this](bool saved, const std::string&) {
            // The capture lives as long as its component: once that
            // has gone with its scene, nobody is left to tell.
            if (host) TellSaved(saved);
        });
    if (n < std::numeric_limits<int32_t>::max()) PlayerPrefs::SetInt(PrefKeys::ScreenshotIndex, n + 1);
}

void LookCapture::TellSaved(bool copied) {
    const std::string& text = copied ? savedText : notCopiedText;
    if (!savedHeading.empty() && !text.empty()) ManagePopups::ShowPopup(savedHeading, text);
}

void LookCapture::Delete() {
    if (UiImage* preview = PreviewImage()) preview->sprite = nullptr;
    Files::Delete(ScreenshotName(CurrentNumber()));
    Show(capturedImageHolder, false);
    AudioMangr::PlayButtonSound();
    RestoreAfterCapture();
}

void LookCapture::Share() {
    // The capture just made; before one, the newest screenshot in the folder. (Counting the folder's
    // pictures picks another look, or a file that is not there, once numbers have gaps.)
    int32_t number = lastCapture_;
    if (number < 0 || !Files::Exists(ScreenshotName(number))) number = HighestScreenshotNumber();
    if (number < 0) number = CurrentNumber();
    ShareLook(ScreenshotName(number));
}

}  // namespace vel::game
