#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vel {
class Component;
class ContentCheck;
class SceneObject;
class UiImage;
}  // namespace vel

namespace vel::game {

// Photographs of the finished look on the result stage: the capture (the frame drawn without the
// controls), its preview, saving it to the photo gallery with a notice of where it went, deleting it
// and sharing it. The scene sets its fields on the dress-up scene's central component, which holds the
// capture and answers its operations by the scene's names.
class LookCapture {
  public:
    // What the capture uses of the rest of the dress-up scene, all held by its central component.
    struct Scene {
        Component& host;  // the capture's routines are this component's, and end with its object
        // Hidden with the main controls for the picture, as the result stage may show them.
        const Ref<SceneObject>& completePanel;
        const Ref<SceneObject>& finalizePanel;
    };
    explicit LookCapture(const Scene& scene) : scene_(scene) {}

    Ref<SceneObject> mainControlsPanel;    // hidden with the complete and finalize panels for the capture
    Ref<SceneObject> capturingPanel;       // the notice while the capture is written
    Ref<SceneObject> captureButton;        // gone once a capture is done
    Ref<SceneObject> capturedImageHolder;  // the preview; its second child shows the picture
    // What saving tells the player: where the look went, or that only the game's gallery has it.
    std::string savedHeading, savedText, notCopiedText;

    void Capture();
    void ShowCapturedImage();
    void Save();
    void Delete();
    void Share();

    // "Dressup Game Screenshot N.png", a bare name in the data folder.
    static std::string ScreenshotName(int32_t number);
    // The highest number of a screenshot in the data folder; -1 when there is none.
    static int32_t HighestScreenshotNumber();

    // What the capture expects of the scene beyond its required fields.
    void Check(ContentCheck& r) const;

  private:
    Routine CaptureScr();
    // The preview's picture control: on the second child of capturedImageHolder.
    UiImage* PreviewImage() const;
    // Shows again what the capture hid (of the main controls, complete and finalize panels).
    void RestoreAfterCapture();
    // Tells the player where a saved look went.
    void TellSaved(bool copied);

    Scene scene_;
    std::vector<Ref<SceneObject>> hiddenForCapture_;
    int32_t lastCapture_ = -1;  // the number of this scene's capture; -1 before one
};

}  // namespace vel::game
