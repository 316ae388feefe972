// The capture of the look as the scene sees it: its fields and operations, named on the central
// component and kept by its capture (LookCapture.h).

#include "game/dressup/MainGameScript.h"

namespace vel::game {

// Exposes the look capture to the scene through the central component. The fields are registered
// through two member pointers, so a value set on the component lands directly in its capture
// member, while the operations are thin methods that pass the call on. No state is kept here; a
// change to how a screenshot is taken, saved or shared belongs in LookCapture.
void MainGameScript::DescribeCapture(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    using L = LookCapture;
    s.Field("mainControlsPanel", &M::capture, &L::mainControlsPanel)
        .Required()
        .Field("capturingPanel", &M::capture, &L::capturingPanel)
        .Required()
        .Field("captureButton", &M::capture, &L::captureButton)
        .Required()
        .Field("capturedImageHolder", &M::capture, &L::capturedImageHolder)
        .Required()
        .Op("CaptureScreenshot", &M::CaptureScreenshot)
        .Op("ShowCapturedImage", &M::ShowCapturedImage)
        .Op("SaveScreenshot", &M::SaveScreenshot)
        .Op("DeleteScreenshot", &M::DeleteScreenshot)
        .Op("ShareScreenshot", &M::ShareScreenshot)
        .Field("savedHeading", &M::capture, &L::savedHeading)
        .Field("savedText", &M::capture, &L::savedText)
        .Field("notCopiedText", &M::capture, &L::notCopiedText);
    // Hands the capture the same report, so its own findings come out with the component's. The
    // two saved texts and the not-copied text are not marked required above.
    s.Check([](const M& c, ContentCheck& r) { c.capture.Check(r); });
}

void MainGameScript::CaptureScreenshot() {
    capture.Capture();
}

void MainGameScript::ShowCapturedImage() {
    capture.ShowCapturedImage();
}

void MainGameScript::SaveScreenshot() {
    capture.Save();
}

void MainGameScript::DeleteScreenshot() {
    capture.Delete();
}

void MainGameScript::ShareScreenshot() {
    capture.Share();
}

}  // namespace vel::game
