#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/DressupRig.h"

namespace vel {
class InputField;
class Text;
class TextAsset;
class UiImage;
}  // namespace vel

namespace vel::game {
class MenuScript;
}

namespace vel::test {

// A menu scene as the game's content lays it out: six avatars (pictures "avatar0".."avatar5", each
// with its marker), the badge, the panels, six opponent frames with frame 0 shown.
struct MenuRig {
    game::MenuScript* menu = nullptr;
    InputField* field = nullptr;
    std::vector<SceneObject*> markers, frames;
    SceneObject* badge = nullptr;
    std::shared_ptr<TextAsset> names;
};
// Call with the engine's batch open; `names` is the names resource's text.
MenuRig MakeMenu(Engine& engine, const std::string& names);

// Menu tests: "MainMenu" with the popups, the store and the menu rig, and the two dress-up scenes the
// versus sequence leads to ("MainGame" a dress-up rig whose avatars are named like the menu's).
class MenuTest : public GameTest {
  protected:
    MenuTest();
    // Loads "MainMenu"; the menu starts in the first frame after it.
    void LoadMenu();
    // Runs frames until `done` holds (at most `limit` seconds); the seconds it took.
    double StepUntil(const std::function<bool()>& done, double limit = 20);
    // The one shown marker or frame, -1 when none or several show.
    static int Shown(const std::vector<SceneObject*>& objects);
    static std::string PictureName(const UiImage* image);

    std::string namesText = "Amaryn\nBelisse\nCorabel\n";
    MenuRig rig;
    PopupRig popups;
    StoreRig store;
    DressupRig dressup;
};

}  // namespace vel::test
