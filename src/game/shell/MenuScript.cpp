#include "game/shell/MenuScript.h"

#include "game/shell/PrefKeys.h"
#include "game/shell/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

void MenuScript::Describe(Schema<MenuScript>& s) {
    s.Op("LoadGameplay", &MenuScript::LoadGameplay);
}
VEL_REGISTER(MenuScript);

void MenuScript::OnCreate() {
    if (instance == nullptr) instance = this;
}

void MenuScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MenuScript::LoadGameplay() {
    bool firstRun = PlayerPrefs::GetInt(PrefKeys::FirstTime) == 0;
    Scenes::Load(firstRun ? SceneNames::GameTutorial : SceneNames::MainGame);
}

}  // namespace vel::game
