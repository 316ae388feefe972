#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// The short loading screen: after two seconds, the main menu (the next scene of the build) for a
// returning player, the tutorial menu on the first-run path.
class LoadingScript : public Component {
  public:
    static void Describe(Schema<LoadingScript>& s);
    void OnStart() override;

  private:
    Routine LoadScene();
};

// The letters of the loading caption; their movement is animation content of the scene.
class LoadingAnimation : public Component {
  public:
    static void Describe(Schema<LoadingAnimation>& s);
    Ref<SceneObject> l, o, a, d, i, n, g;
};

// A marker on the splash screen's animated title; it carries no behaviour.
class PLayAnimation : public Component {
  public:
    static void Describe(Schema<PLayAnimation>&) {}
};

}  // namespace vel::game
