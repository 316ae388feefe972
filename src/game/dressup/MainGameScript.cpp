#include "game/dressup/MainGameScript.h"

#include "game/services/PrefKeys.h"
#include "game/services/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void MainGameScript::Describe(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    DescribeCategories(s);
    s.Field("buttonTemplate", &M::buttonTemplate).Required().Field("lockedItemColor", &M::lockedItemColor);
    // Contest header.
    s.Field("playerName", &M::playerName)
        .Required()
        .Field("oponentName", &M::oponentName)
        .Required()
        .Field("playerAvatar", &M::playerAvatar)
        .Required()
        .Field("oponentAvatar", &M::oponentAvatar)
        .Required()
        .Field("avatars", &M::avatars)
        .Field("playerTag", &M::playerTag)
        .Required()
        .Field("oponentTag", &M::oponentTag)
        .Required();
    // Navigation.
    s.Field("dressupCategories", &M::dressupCategories)
        .Required()
        .Field("makeupCategories", &M::makeupCategories)
        .Required()
        .Field("gotoMakeupButton", &M::gotoMakeupButton)
        .Required()
        .Field("gotoDressupButton", &M::gotoDressupButton)
        .Required()
        .Field("exitPanel", &M::exitPanel)
        .Required()
        .Field("mainCamera", &M::mainCamera)
        .Required()
        .Op("GotoDressup", &M::GotoDressup)
        .Op("GotoMakeup", &M::GotoMakeup)
        .Op("DressupCamera", &M::DressupCamera)
        .Op("MakeupCamera", &M::MakeupCamera)
        .Op("GotoContent", &M::GotoContent)
        .Op("GotoCatogries", &M::GotoCatogries)
        .Op("BackButton", &M::BackButton);
    s.Op("PlaySound", &M::PlaySound).Op("DeductMoney", &M::DeductMoney);
    DescribeChecks(s);
    DescribeContest(s);
    DescribeCapture(s);
    DescribeFraming(s);
}
VEL_REGISTER(MainGameScript);

void MainGameScript::OnCreate() {
    // A component of an unloaded scene reads as null, so a reload registers its own.
    instance.Claim(this);
    contest.Begin();
    if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0) {
        BuildCatalogue();
    } else if (Scenes::ActiveName() == SceneNames::MainGame) {
        // A player reaches this scene only after her first contest, with a rival drawn; a run started
        // in it on a new store (--scene) says why its lists and the rival's name are empty.
        Log::Info(
            "MainGameScript: FirstTime is 0, so the lists get no item buttons (a player comes here "
            "only after her first contest: set FirstTime, PlayerName and OpponentName first)");
    }
    CollectMakeup();
    GotoDressup();
    ShowContestHeader();
}

void MainGameScript::OnUpdate() {
    GlideCamera();
    FrameDoll();
    contest.Update(Time::Delta());
}

}  // namespace vel::game
