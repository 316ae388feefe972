#pragma once

#include "platform/core/Component.h"

namespace vel::game {

// The sound and music switches as two pairs of buttons: the "off" button of a switch shows while it is
// on, the "on" button while it is off, and pressing the one shown flips the switch. Shows the stored
// state before its first frame and carries it out (the global audio pause, the music).
class SettingMangr : public Component {
  public:
    static void Describe(Schema<SettingMangr>& s);

    Ref<SceneObject> onSoundButton, offSoundButton, onMusicButton, offMusicButton;

    void OnStart() override;
    void SoundButtonPressed();
    void MusicButtonPressed();

  private:
    void ShowSound(bool on);
    void ShowMusic(bool on);
};

}  // namespace vel::game
