// Picking items: each pick shows one item of its category and hides the rest, plays the pick sound and
// the category's effect, marks the categories that score only once chosen, and closes the category's
// buy panels.

#include <string>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"

namespace vel::game {

SceneObject* MainGameScript::Wear(const std::vector<Ref<SceneObject>>& items, int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[index]) {
        Log::Error("MainGameScript: no item " + std::to_string(index) + " to wear");
        return nullptr;
    }
    for (const auto& item : items) {
        if (item) item->SetActive(false);
    }
    items[index]->SetActive(true);
    return items[index].get();
}

void MainGameScript::CloseBuyPanels(SceneObject* buttonsParent, size_t count) {
    if (!buttonsParent) return;
    for (size_t i = 0; i < count; ++i) {
        SceneObject* child = buttonsParent->GetChild(i);
        if (auto* button = child ? child->GetComponent<ItemButtonScript>() : nullptr)
            button->RemoveBuyPanel();
    }
}

void MainGameScript::DressupPick(const std::vector<Ref<SceneObject>>& items, int index, bool* mark,
                                 std::initializer_list<ParticleEffect*> effects, SceneObject* buttonsParent,
                                 bool effectAtItem) {
    AudioMangr::PlayTimeCounterSound();
    SceneObject* worn = Wear(items, index);
    if (!worn) return;
    if (effectAtItem && effects.size() > 0 && *effects.begin())
        (*effects.begin())->object()->SetPosition(worn->position());
    if (mark) *mark = true;
    for (ParticleEffect* effect : effects) {
        if (effect) effect->Play();
    }
    CloseBuyPanels(buttonsParent, items.size());
    LookHistory::Record();
}

void MainGameScript::PickDress(int index) {
    DressupPick(dressesArray, index, nullptr, {dressParticles.get()}, dressesButtonsParent.get());
}

void MainGameScript::PickHair(int index) {
    DressupPick(hairArray, index, nullptr, {hairParticles.get()}, hairButtonsParent.get());
}

void MainGameScript::PickShoes(int index) {
    DressupPick(shoesArray, index, &shoesChanged, {shoesParticles.get(), shoesParticles2.get()},
                shoesButtonsParent.get());
}

void MainGameScript::PickBags(int index) {
    DressupPick(bagsArray, index, &bagsChanged, {bagsParticles.get()}, bagsButtonsParent.get(),
                /*effectAtItem=*/true);
}

void MainGameScript::PickEyeballs(int index) {
    DressupPick(eyeballsArray, index, nullptr, {eyeballParticle.get()}, eyeballsButtonsParent.get());
}

void MainGameScript::PickHeadbands(int index) {
    DressupPick(headbandsArray, index, &headbandsChanged, {headbandsParticles.get()},
                headbandsButtonsParent.get());
}

void MainGameScript::PickNecklaces(int index) {
    DressupPick(necklacesArray, index, &necklacesChanged, {necklaceParticles.get()},
                necklacesButtonsParent.get());
}

void MainGameScript::PickBracelets(int index) {
    AudioMangr::PlayTimeCounterSound();
    if (!braceletsParticles) return;
    // The bracelets that sparkle on the wrist: the effect's first child shows for these alone.
    const bool sparkles = index == 0 || index == 1 || index == 3 || index == 6 || index == 7 || index == 15;
    if (SceneObject* glow = braceletsParticles->object()->GetChild(0)) glow->SetActive(sparkles);
    braceletsParticles->Play();
}

void MainGameScript::PlaySound() {
    AudioMangr::PlayTimeCounterSound();
}

}  // namespace vel::game
