#include "game/dressup/MainGameScript.h"

#include "game/services/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void MainGameScript::Describe(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    // Catalogue.
    s.Field("dresses", &M::dresses)
        .Required()
        .Field("hair", &M::hair)
        .Required()
        .Field("shoes", &M::shoes)
        .Required()
        .Field("bags", &M::bags)
        .Required()
        .Field("eyeballs", &M::eyeballs)
        .Required()
        .Field("headbands", &M::headbands)
        .Required()
        .Field("necklaces", &M::necklaces)
        .Required()
        .Field("blushes", &M::blushes)
        .Required()
        .Field("eyelashes", &M::eyelashes)
        .Required()
        .Field("eyebrows", &M::eyebrows)
        .Required()
        .Field("lipsticks", &M::lipsticks)
        .Required()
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
        .Required()
        .Field("hairButtonsParent", &M::hairButtonsParent)
        .Required()
        .Field("shoesButtonsParent", &M::shoesButtonsParent)
        .Required()
        .Field("bagsButtonsParent", &M::bagsButtonsParent)
        .Required()
        .Field("eyeballsButtonsParent", &M::eyeballsButtonsParent)
        .Required()
        .Field("headbandsButtonsParent", &M::headbandsButtonsParent)
        .Required()
        .Field("necklacesButtonsParent", &M::necklacesButtonsParent)
        .Required()
        .Field("EarringsCustomButtonIcons", &M::EarringsCustomButtonIcons)
        .Required()
        .Field("eyeballCustomButtonIcons", &M::eyeballCustomButtonIcons)
        .Required()
        .Field("buttonTemplate", &M::buttonTemplate)
        .Required()
        .Field("lockedItemColor", &M::lockedItemColor);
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
        .Field("dressesContent", &M::dressesContent)
        .Required()
        .Field("hairContent", &M::hairContent)
        .Required()
        .Field("shoesContent", &M::shoesContent)
        .Required()
        .Field("braceletsContent", &M::braceletsContent)
        .Required()
        .Field("headbandsContent", &M::headbandsContent)
        .Required()
        .Field("necklacesContent", &M::necklacesContent)
        .Required()
        .Field("bagsContent", &M::bagsContent)
        .Required()
        .Field("blushesContent", &M::blushesContent)
        .Required()
        .Field("eyeballsContent", &M::eyeballsContent)
        .Required()
        .Field("eyelashesContent", &M::eyelashesContent)
        .Required()
        .Field("eyebrowsContent", &M::eyebrowsContent)
        .Required()
        .Field("lipsticksContent", &M::lipsticksContent)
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
    // Picking.
    s.Field("dressParticles", &M::dressParticles)
        .Required()
        .Field("hairParticles", &M::hairParticles)
        .Required()
        .Field("shoesParticles", &M::shoesParticles)
        .Required()
        .Field("shoesParticles2", &M::shoesParticles2)
        .Required()
        .Field("bagsParticles", &M::bagsParticles)
        .Required()
        .Field("eyeballParticle", &M::eyeballParticle)
        .Required()
        .Field("headbandsParticles", &M::headbandsParticles)
        .Required()
        .Field("necklaceParticles", &M::necklaceParticles)
        .Required()
        .Field("braceletsParticles", &M::braceletsParticles)
        .Required()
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
    DescribeMakeup(s);
    DescribeChecks(s);
    DescribeContest(s);
    DescribeCapture(s);
    DescribeFraming(s);
}
VEL_REGISTER(MainGameScript);

void MainGameScript::OnCreate() {
    // A component of an unloaded scene reads as null, so a reload registers its own.
    instance.Claim(this);
    CountContest();
    if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0) BuildCatalogue();
    CollectMakeup();
    GotoDressup();
    ShowContestHeader();
}

void MainGameScript::OnUpdate() {
    GlideCamera();
    FrameDoll();
    UpdateContest();
}

}  // namespace vel::game
