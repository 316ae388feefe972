#include "game/shell/SplashScreen.h"

#include "game/shell/SceneNames.h"
#include "platform/core/Engine.h"

namespace vel::game {

void SplashScreen::Describe(Schema<SplashScreen>& s) {
    s.Field("tapToContinue", &SplashScreen::tapToContinue)
        .Field("startButton", &SplashScreen::startButton)
        .Op("LoadNextScene", &SplashScreen::LoadNextScene)
        .Check([](const SplashScreen& c, ContentCheck& r) {
            if (c.tapToContinue == nullptr) r.Fail("tapToContinue is not set");
            if (c.startButton == nullptr) r.Fail("startButton is not set");
        });
}
VEL_REGISTER(SplashScreen);

void SplashScreen::OnStart() {
    tapToContinue->SetActive(false);
    startButton->SetActive(false);
    StartRoutine(LoadScene());
}

Routine SplashScreen::LoadScene() {
    co_await WaitSeconds(3);
    tapToContinue->SetActive(true);
    startButton->SetActive(true);
}

void SplashScreen::LoadNextScene() {
    Scenes::Load(SceneNames::MenuLoading);
}

}  // namespace vel::game
