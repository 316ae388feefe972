/*
 * Keeps its two objects hidden through a timed wait, then shows both together; LoadNextScene is
 * offered as a schema operation, and nothing here calls it on its own.
 */
#include "game/shell/SplashScreen.h"

#include "game/services/SceneNames.h"
#include "platform/core/Engine.h"

namespace vel::game {

void SplashScreen::Describe(Schema<SplashScreen>& s) {
    s.Field("tapToContinue", &SplashScreen::tapToContinue)
        .Required()
        .Field("startButton", &SplashScreen::startButton)
        .Required()
        .Op("LoadNextScene", &SplashScreen::LoadNextScene);
}
VEL_REGISTER(SplashScreen);

void SplashScreen::OnStart() {
    // Hidden before the routine starts, so neither object shows during the wait.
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
