// The wardrobe catalogue: the items of every category read from the scene's item containers, one item
// button per dress-up item, and the contest header.

#include <string>
#include <string_view>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/Avatars.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void MainGameScript::BuildCatalogue() {
    dressesArray = InitializeData(dresses.get(), dressesButtonsParent.get(), &MainGameScript::PickDress);
    hairArray = InitializeData(hair.get(), hairButtonsParent.get(), &MainGameScript::PickHair);
    shoesArray = InitializeData(shoes.get(), EarringsCustomButtonIcons.get(), shoesButtonsParent.get(),
                                &MainGameScript::PickShoes, false);
    bagsArray = InitializeData(bags.get(), bagsButtonsParent.get(), &MainGameScript::PickBags);
    eyeballsArray = InitializeData(eyeballs.get(), eyeballCustomButtonIcons.get(),
                                   eyeballsButtonsParent.get(), &MainGameScript::PickEyeballs, false);
    headbandsArray =
        InitializeData(headbands.get(), headbandsButtonsParent.get(), &MainGameScript::PickHeadbands);
    necklacesArray =
        InitializeData(necklaces.get(), necklacesButtonsParent.get(), &MainGameScript::PickNecklaces);
}

void MainGameScript::CollectMakeup() {
    blushesArray = InitializeData(blushes.get());
    eyelashesArray = InitializeData(eyelashes.get());
    eyebrowsArray = InitializeData(eyebrows.get());
    lipsticksArray = InitializeData(lipsticks.get());
}

std::vector<Ref<SceneObject>> MainGameScript::InitializeData(SceneObject* parent) {
    std::vector<Ref<SceneObject>> items;
    if (!parent) return items;
    const size_t count = parent->childCount();
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) items.emplace_back(parent->GetChild(i));
    return items;
}

std::vector<Ref<SceneObject>> MainGameScript::InitializeData(SceneObject* parent, SceneObject* buttonsParent,
                                                             Pick buttonListener) {
    std::vector<Ref<SceneObject>> items = InitializeData(parent);
    for (size_t i = 0; i < items.size(); ++i) {
        ItemButtonScript* button =
            MakeItemButton(items[i].get(), buttonsParent, static_cast<int>(i), buttonListener);
        if (!button || !button->contentImage) continue;
        if (auto* look = items[i]->GetComponent<SpriteRenderer>())
            button->contentImage->sprite = look->sprite;
    }
    return items;
}

std::vector<Ref<SceneObject>> MainGameScript::InitializeData(SceneObject* parent,
                                                             SceneObject* customeIconsParent,
                                                             SceneObject* buttonsParent, Pick buttonListener,
                                                             bool /*areBracelets*/) {
    std::vector<Ref<SceneObject>> items = InitializeData(parent);
    for (size_t i = 0; i < items.size(); ++i) {
        ItemButtonScript* button =
            MakeItemButton(items[i].get(), buttonsParent, static_cast<int>(i), buttonListener);
        if (!button || !button->contentImage) continue;
        SceneObject* iconObject = customeIconsParent ? customeIconsParent->GetChild(i) : nullptr;
        if (auto* icon = iconObject ? iconObject->GetComponent<SpriteRenderer>() : nullptr) {
            button->contentImage->sprite = icon->sprite;
            button->contentImage->color = icon->color;
        }
    }
    return items;
}

ItemButtonScript* MainGameScript::MakeItemButton(SceneObject* item, SceneObject* buttonsParent, int index,
                                                 Pick buttonListener) {
    if (!buttonTemplate || !buttonsParent) return nullptr;
    SceneObject* made = Engine::Current().Instantiate(*buttonTemplate, buttonsParent);
    auto* button = made ? made->GetComponent<ItemButtonScript>() : nullptr;
    if (!button) {
        Log::Error("MainGameScript: " + buttonTemplate->name + " gives no ItemButtonScript");
        return nullptr;
    }
    // The text form of the buttons container is its object name: authors give the seven containers
    // distinct names (the content check insists), and a name is the same on every run, which the
    // stored unlock keys need.
    button->objectName = buttonsParent->name + std::to_string(index);
    // Named after its item, so that scripts and debug prints can tell the buttons of a list apart.
    made->name = button->objectName;
    if (button->applyButton) {
        Ref<MainGameScript> self(this);
        button->applyButton->onClick.AddListener([self, buttonListener, index] {
            if (self) (self.get()->*buttonListener)(index);
        });
    }
    auto* score = item ? item->GetComponent<ItemScoreScript>() : nullptr;
    button->locked = score && score->locked;
    if (button->locked) {
        if (auto* background = made->GetComponent<UiImage>()) background->color = lockedItemColor;
    }
    return button;
}

void MainGameScript::ShowContestHeader() {
    if (playerName) playerName->SetPlainText(PlayerPrefs::GetString(PrefKeys::PlayerName));
    if (oponentName) oponentName->SetPlainText(PlayerPrefs::GetString(PrefKeys::OpponentName));
    if (playerTag) playerTag->SetActive(false);
    if (oponentTag) oponentTag->SetActive(false);
    // A stored index outside the pictures would read past the list: the picture is left as the scene
    // has it, and the fault is logged.
    auto showAvatar = [this](const Ref<UiImage>& image, std::string_view key, int index) {
        if (!image) return;
        if (index < 0 || static_cast<size_t>(index) >= avatars.size()) {
            Log::Error("MainGameScript: " + std::string(key) + " " +
                       std::to_string(PlayerPrefs::GetInt(key)) + " has no picture in avatars");
            return;
        }
        image->sprite = avatars[static_cast<size_t>(index)];
    };
    showAvatar(playerAvatar, PrefKeys::PlayerAvatar, PlayerPrefs::GetInt(PrefKeys::PlayerAvatar));
    // The opponent keeps the face the matchmaking highlight stopped on and the versus panel showed.
    showAvatar(oponentAvatar, PrefKeys::OpponentAvatar,
               OpponentPictureIndex(PlayerPrefs::GetInt(PrefKeys::OpponentAvatar), avatars.size()));
}

}  // namespace vel::game
