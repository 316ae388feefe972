#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// The opening screen: after three seconds the tap prompt and the start button appear; the button
// leads on to the loading screen.
class SplashScreen : public Component {
  public:
    static void Describe(Schema<SplashScreen>& s);

    Ref<SceneObject> tapToContinue;
    Ref<SceneObject> startButton;

    void OnStart() override;
    void LoadNextScene();

  private:
    Routine LoadScene();
};

}  // namespace vel::game
