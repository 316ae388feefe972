#pragma once

#include "platform/core/Component.h"

namespace vel {
class Animator;
class Button;
}  // namespace vel

namespace vel::game {

enum class Type { SoundSytem = 0, ExitGameSystem = 1 };

// A drawer that slides out from a handle: with `SoundSytem`, the sound and music switches, whose
// buttons are crossed out while a switch is off (while sound is off the music switch cannot be
// pressed); with `ExitGameSystem`, the way back to the main menu.
class HandleAnimation : public Component {
  public:
    static void Describe(Schema<HandleAnimation>& s);

    game::Type selectType = game::Type::SoundSytem;  // qualified: Component::Type() is a member
    Ref<Animator> animator;                          // its "Open" parameter slides the drawer
    Ref<SceneObject> openDrawer, closeDrawer;
    Ref<SceneObject> soundBan, musicBan;

    void OnStart() override;
    void OpenDrawer();
    void CloseDrawer();
    void SoundButtonPressed();
    void MusicButtonPressed();
    void GotoMainMenu();

  private:
    // The music switch's button: the first found on musicBan or its parents.
    Button* MusicButton() const;
    void SetMusicPressable(bool pressable);
    void SlideDrawer(bool open);
};

}  // namespace vel::game
