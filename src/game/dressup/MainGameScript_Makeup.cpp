// The make-up picks: a make-up tool, when pressed, shows its shade on the character (a blush starts
// invisible and is rubbed in), marks the kind for the score and plays the kind's effect.

#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"

namespace vel::game {

void MainGameScript::DescribeMakeup(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    s.Field("lipstickParticle", &M::lipstickParticle)
        .Required()
        .Field("blushParticle", &M::blushParticle)
        .Required()
        .Field("eyelashesParticle", &M::eyelashesParticle)
        .Required()
        .Field("eyeShadesParticle", &M::eyeShadesParticle)
        .Required()
        .Op("PickLipsticks", &M::PickLipsticks)
        .Op("PickBlushes", &M::PickBlushes)
        .Op("PickEyelashes", &M::PickEyelashes)
        .Op("PickBrows", &M::PickBrows);
}

void MainGameScript::MakeupPick(const std::vector<Ref<SceneObject>>& items, int index, bool& mark,
                                ParticleEffect* effect, bool startsInvisible) {
    AudioMangr::PlayTimeCounterSound();
    SceneObject* worn = Wear(items, index);
    if (!worn) return;
    if (startsInvisible) {
        if (auto* look = worn->GetComponent<SpriteRenderer>()) look->color = {1, 1, 1, 0};
    }
    mark = true;
    if (effect) effect->Play();
}

void MainGameScript::PickLipsticks(int index) {
    MakeupPick(lipsticksArray, index, lipsticksChanged, lipstickParticle.get());
}

void MainGameScript::PickBlushes(int index) {
    MakeupPick(blushesArray, index, blushesChanged, blushParticle.get(), /*startsInvisible=*/true);
}

void MainGameScript::PickEyelashes(int index) {
    MakeupPick(eyelashesArray, index, eyelashesChanged, eyelashesParticle.get());
}

void MainGameScript::PickBrows(int index) {
    MakeupPick(eyebrowsArray, index, eyebrowsChanged, eyeShadesParticle.get());
}

}  // namespace vel::game
