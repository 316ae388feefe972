#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// The menu scenes' central component. For now it carries the way on to the contest: the dress-up
// scene, or its tutorial variant on the first-run path.
class MenuScript : public Component {
  public:
    static void Describe(Schema<MenuScript>& s);

    void OnCreate() override;
    void OnDestroy() override;

    // Leads on to the dress-up scene ("GameTutorial" while "FirstTime" is 0, else "MainGame").
    void LoadGameplay();

    static MenuScript* Instance() { return instance.get(); }

  private:
    static inline Ref<MenuScript> instance;
};

}  // namespace vel::game
