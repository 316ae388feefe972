#include "game/dressup/MainGameScript.h"

#include "game/shell/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void MainGameScript::Describe(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    // Catalogue.
    s.Field("dresses", &M::dresses)
        .Field("hair", &M::hair)
        .Field("shoes", &M::shoes)
        .Field("bags", &M::bags)
        .Field("eyeballs", &M::eyeballs)
        .Field("headbands", &M::headbands)
        .Field("necklaces", &M::necklaces)
        .Field("blushes", &M::blushes)
        .Field("eyelashes", &M::eyelashes)
        .Field("eyebrows", &M::eyebrows)
        .Field("lipsticks", &M::lipsticks)
        .Field("dressesArray", &M::dressesArray)
        .Field("hairArray", &M::hairArray)
        .Field("shoesArray", &M::shoesArray)
        .Field("bagsArray", &M::bagsArray)
        .Field("eyeballsArray", &M::eyeballsArray)
        .Field("headbandsArray", &M::headbandsArray)
        .Field("necklacesArray", &M::necklacesArray)
        .Field("blushesArray", &M::blushesArray)
        .Field("eyelashesArray", &M::eyelashesArray)
        .Field("eyebrowsArray", &M::eyebrowsArray)
        .Field("lipsticksArray", &M::lipsticksArray)
        .Field("dressesButtonsParent", &M::dressesButtonsParent)
        .Field("hairButtonsParent", &M::hairButtonsParent)
        .Field("shoesButtonsParent", &M::shoesButtonsParent)
        .Field("bagsButtonsParent", &M::bagsButtonsParent)
        .Field("eyeballsButtonsParent", &M::eyeballsButtonsParent)
        .Field("headbandsButtonsParent", &M::headbandsButtonsParent)
        .Field("necklacesButtonsParent", &M::necklacesButtonsParent)
        .Field("EarringsCustomButtonIcons", &M::EarringsCustomButtonIcons)
        .Field("eyeballCustomButtonIcons", &M::eyeballCustomButtonIcons)
        .Field("buttonTemplate", &M::buttonTemplate)
        .Field("lockedItemColor", &M::lockedItemColor);
    // Contest header.
    s.Field("playerName", &M::playerName)
        .Field("oponentName", &M::oponentName)
        .Field("playerAvatar", &M::playerAvatar)
        .Field("oponentAvatar", &M::oponentAvatar)
        .Field("avatars", &M::avatars)
        .Field("playerTag", &M::playerTag)
        .Field("oponentTag", &M::oponentTag);
    // Navigation.
    s.Field("dressupCategories", &M::dressupCategories)
        .Field("makeupCategories", &M::makeupCategories)
        .Field("gotoMakeupButton", &M::gotoMakeupButton)
        .Field("gotoDressupButton", &M::gotoDressupButton)
        .Field("dressesContent", &M::dressesContent)
        .Field("hairContent", &M::hairContent)
        .Field("shoesContent", &M::shoesContent)
        .Field("braceletsContent", &M::braceletsContent)
        .Field("headbandsContent", &M::headbandsContent)
        .Field("necklacesContent", &M::necklacesContent)
        .Field("bagsContent", &M::bagsContent)
        .Field("blushesContent", &M::blushesContent)
        .Field("eyeballsContent", &M::eyeballsContent)
        .Field("eyelashesContent", &M::eyelashesContent)
        .Field("eyebrowsContent", &M::eyebrowsContent)
        .Field("lipsticksContent", &M::lipsticksContent)
        .Field("exitPanel", &M::exitPanel)
        .Field("mainCamera", &M::mainCamera)
        .Op("GotoDressup", &M::GotoDressup)
        .Op("GotoMakeup", &M::GotoMakeup)
        .Op("DressupCamera", &M::DressupCamera)
        .Op("MakeupCamera", &M::MakeupCamera)
        .Op("GotoContent", &M::GotoContent)
        .Op("GotoCatogries", &M::GotoCatogries)
        .Op("BackButton", &M::BackButton);
    // Picking.
    s.Field("dressParticles", &M::dressParticles)
        .Field("hairParticles", &M::hairParticles)
        .Field("shoesParticles", &M::shoesParticles)
        .Field("shoesParticles2", &M::shoesParticles2)
        .Field("bagsParticles", &M::bagsParticles)
        .Field("eyeballParticle", &M::eyeballParticle)
        .Field("headbandsParticles", &M::headbandsParticles)
        .Field("necklaceParticles", &M::necklaceParticles)
        .Field("braceletsParticles", &M::braceletsParticles)
        .Op("PickDress", &M::PickDress)
        .Op("PickHair", &M::PickHair)
        .Op("PickShoes", &M::PickShoes)
        .Op("PickBags", &M::PickBags)
        .Op("PickEyeballs", &M::PickEyeballs)
        .Op("PickHeadbands", &M::PickHeadbands)
        .Op("PickNecklaces", &M::PickNecklaces)
        .Op("PickBracelets", &M::PickBracelets)
        .Op("PlaySound", &M::PlaySound)
        .Op("DeductMoney", &M::DeductMoney);
    DescribeChecks(s);
}
VEL_REGISTER(MainGameScript);

void MainGameScript::OnCreate() {
    // A component of an unloaded scene reads as null, so a reload registers its own.
    if (instance == nullptr) instance = this;
    CountContest();
    if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0) BuildCatalogue();
    CollectMakeup();
    GotoDressup();
    ShowContestHeader();
}

void MainGameScript::CountContest() {
    // Every creation of the scene is one more contest: a first one, a rematch or a restart. The win
    // score that the count selects comes with the contest stage; here the count itself is kept.
    const int32_t played = PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime);
    PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, played + 1);
}

void MainGameScript::OnUpdate() {
    GlideCamera();
}

}  // namespace vel::game
