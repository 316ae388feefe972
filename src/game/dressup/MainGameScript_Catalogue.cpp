// The wardrobe catalogue: the items of every category read from the scene's item containers, one item
// button per dress-up item, and the contest header.

#include <string>
#include <string_view>

#include "game/dressup/MainGameScript.h"
#include "game/services/Avatars.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void MainGameScript::BuildCatalogue() {
    Ref<MainGameScript> self(this);
    wardrobe_.BuildButtonedCategories({buttonTemplate, lockedItemColor, [self](size_t category, int index) {
                                           if (self)
                                               self.get()->Pick(static_cast<CategoryId>(category), index);
                                       }});
}

void MainGameScript::CollectMakeup() {
    wardrobe_.CollectUnbuttoned();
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
