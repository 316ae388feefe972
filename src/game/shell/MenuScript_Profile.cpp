// The player's profile: her name and avatar, the coin balance and the names resource.

#include <algorithm>
#include <string>

#include "game/services/AudioMangr.h"
#include "game/services/Coins.h"
#include "game/services/ManagePopups.h"
#include "game/services/PrefKeys.h"
#include "game/shell/MenuScript.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Shown.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
// The badge is the parent of the avatar picture, so showing or hiding it takes the picture along.
// Null when the picture is unset or has no parent.
SceneObject* ProfileBadge(const Ref<UiImage>& loggedAvatar) {
    return loggedAvatar ? loggedAvatar->object()->parent() : nullptr;
}
}  // namespace

// Stops at the first missing link and returns null; with six markers, 5 is the last valid avatar
// and 6 gives null. Callers put the result straight into a sprite, so a null replaces the picture
// that was there.
std::shared_ptr<Sprite> MenuScript::AvatarPicture(int avatar) const {
    if (avatar < 0 || static_cast<size_t>(avatar) >= avatarSelections.size()) return nullptr;
    const SceneObject* marker = avatarSelections[static_cast<size_t>(avatar)].get();
    const SceneObject* holder = marker ? marker->parent() : nullptr;
    const UiImage* image = holder ? holder->GetComponent<UiImage>() : nullptr;
    return image ? image->sprite : nullptr;
}

// Does not correct the store itself. With six avatars a stored 9 comes back as 0, and GetUserInfo
// then passes that 0 to SelectAvatar, which writes it.
int MenuScript::StoredPlayerAvatar() const {
    const int32_t stored = PlayerPrefs::GetInt(PrefKeys::PlayerAvatar);
    if (stored >= 0 && static_cast<size_t>(stored) < avatarSelections.size()) return stored;
    Log::Error("MenuScript: the stored PlayerAvatar " + std::to_string(stored) +
               " is none of the avatars; avatar 0 is used");
    return 0;
}

void MenuScript::GetUserInfo() {
    // The presence of the name decides between a known and a new player. SavePlayerInfo writes
    // that key, so a player who leaves without saving gets the login panel again.
    if (PlayerPrefs::HasKey(PrefKeys::PlayerName)) {
        const std::string name = PlayerPrefs::GetString(PrefKeys::PlayerName);
        if (playerName) playerName->SetText(name);
        const int avatar = StoredPlayerAvatar();
        SelectAvatar(avatar);
        SetShown(ProfileBadge(loggedAvatar), true);
        if (loggedAvatar) loggedAvatar->sprite = AvatarPicture(avatar);
        if (loggedName) loggedName->SetPlainText(name);
    } else {
        SetShown(loginPanel, true);
        // Only a suggestion in the input field; it is not stored until SavePlayerInfo accepts it.
        if (playerName) playerName->SetText(GetRandomName());
        // Stores avatar 0 at once, so that saving without choosing a face still finds a valid
        // avatar.
        SelectAvatar(0);
        SetShown(ProfileBadge(loggedAvatar), false);
    }
}

void MenuScript::SelectAvatar(int avatar) {
    AudioMangr::PlayButtonSound();
    if (avatar < 0 || static_cast<size_t>(avatar) >= avatarSelections.size()) {
        Log::Error("SelectAvatar: there is no avatar " + std::to_string(avatar) + "; avatar 0 is used");
        avatar = 0;
    }
    PlayerPrefs::SetInt(PrefKeys::PlayerAvatar, avatar);
    // All markers go off before one goes on, so no earlier choice stays lit.
    for (const auto& marker : avatarSelections) SetShown(marker, false);
    // The fallback to 0 above is no valid index when the list is empty.
    if (!avatarSelections.empty()) SetShown(avatarSelections[static_cast<size_t>(avatar)], true);
}

bool MenuScript::IsValidName(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

void MenuScript::SavePlayerInfo() {
    const std::string name = playerName ? playerName->text() : std::string();
    // Tested before anything is stored: an empty name or "123" leaves the login panel open and the
    // old name in place, while "Ann7" passes.
    if (!IsValidName(name)) {
        ManagePopups::ShowPopup("Invalid Input", "Please enter valid name.");
        return;
    }
    PlayerPrefs::SetString(PrefKeys::PlayerName, name);
    SetShown(loginPanel, false);
    ManagePopups::ShowPopup("Greetings",
                            "Welcome " + name + ", \n Hope you enjoy the game. Lets be a part of Velmora");
    SetShown(ProfileBadge(loggedAvatar), true);
    // SelectAvatar stored the choice when it was made, so the picture is read back from there.
    if (loggedAvatar) loggedAvatar->sprite = AvatarPicture(StoredPlayerAvatar());
    if (loggedName) loggedName->SetPlainText(name);
}

void MenuScript::AddCash(int amount) {
    CreditCoins(amount);
    ShowCash();
}

void MenuScript::ShowCash() {
    // Reads the stored total instead of adding to the label, so the two cannot drift apart.
    if (cashHolder) cashHolder->SetPlainText(std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
}

void MenuScript::Debug() {
    // Replaces the balance and does not add to it: 120 stored and a giveMoney of 5000 give 5000.
    if (giveMoney > 0) PlayerPrefs::SetInt(PrefKeys::TotalCash, giveMoney);
}

std::string MenuScript::GetRandomName() const {
    const std::string text = namesText ? namesText->text : std::string();
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        pieces.push_back(text.substr(from, at - from));
    // Added even when empty, so there is at least one piece and index 0 is valid below.
    pieces.push_back(text.substr(from));
    // Both ends of the range can be drawn. "Ann\nBea\nCleo\n" gives four pieces, the last one
    // empty, so 0 to 2 is drawn. A text without a line feed is a single piece and is returned
    // whole, which is an empty name when namesText is unset.
    const int drawn = pieces.size() < 2 ? 0 : Random::Range(0, static_cast<int>(pieces.size()) - 2);
    return pieces[static_cast<size_t>(drawn)];
}

}  // namespace vel::game
