/*
 * Holds the loading screen for two seconds, then chooses the next scene by the stored FirstTime.
 * Any value but 0 loads the scene after the active one, so the build order matters: from index 0
 * it goes to index 1. A 0 loads the tutorial menu by name, wherever it stands.
 */
#include "game/shell/LoadingScript.h"

#include "game/services/PrefKeys.h"
#include "game/services/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

void LoadingScript::Describe(Schema<LoadingScript>&) {}
VEL_REGISTER(LoadingScript);

void LoadingScript::OnStart() {
    StartRoutine(LoadScene());
}

Routine LoadingScript::LoadScene() {
    co_await WaitSeconds(2);
    if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0) {
        Scenes::Load(Scenes::ActiveIndex() + 1);
    } else {
        Scenes::Load(SceneNames::MenuTutorial);
    }
}

void LoadingAnimation::Describe(Schema<LoadingAnimation>& s) {
    s.Field("l", &LoadingAnimation::l)
        .Field("o", &LoadingAnimation::o)
        .Field("a", &LoadingAnimation::a)
        .Field("d", &LoadingAnimation::d)
        .Field("i", &LoadingAnimation::i)
        .Field("n", &LoadingAnimation::n)
        .Field("g", &LoadingAnimation::g);
}
VEL_REGISTER(LoadingAnimation);
VEL_REGISTER(PLayAnimation);

}  // namespace vel::game
