// Matchmaking: the show that picks a computer opponent, and the versus sequence that leads on to the
// dress-up scene.

#include <string>

#include "game/ads/AdsInappManager.h"
#include "game/services/AudioMangr.h"
#include "game/services/Avatars.h"
#include "game/services/PrefKeys.h"
#include "game/services/SceneNames.h"
#include "game/shell/MenuScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Shown.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
// Labels left unset in the scene are skipped, so the routines below write their texts without
// checks of their own.
void Write(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

// The stored mode number: the scene's fixed choice, or the drawn one.
int32_t ModeNumber(ManualScene scene, int32_t drawn) {
    // The enum's own values are not the stored numbers, so a cast would pick the wrong mode: Party
    // is 2 but stores 3, Beach is 3 but stores 2, City is 4 but stores 0. Only None lets the drawn
    // number through.
    switch (scene) {
        case ManualScene::Indian:
            return 1;
        case ManualScene::Party:
            return 3;
        case ManualScene::Beach:
            return 2;
        case ManualScene::City:
            return 0;
        case ManualScene::None:
            break;
    }
    return drawn;
}
}  // namespace

void MenuScript::StartMatchMaking() {
    // A second press would draw a second opponent over the first while both shows run.
    if (flow_ != Flow::Menu || sceneLoading_) {
        Log::Info("StartMatchMaking: matchmaking has already started");
        return;
    }
    // Set before the routine starts, so another press is refused from here on, and LoadGameplay
    // stays blocked until the routine moves on to MatchFound.
    flow_ = Flow::Matching;
    AudioMangr::PlayButtonSound();
    AudioMangr::PlayMatchMakingSoundLoop(true, 0.5f);
    SetShown(mainmenuPanel, false);
    SetShown(matchMakingPanel, true);
    matchmaking_ = StartRoutine(MatchMakingAnimation());
}

void MenuScript::DrawRival() {
    // A mode button goes straight to a contest without the matchmaking show; the dress-up scene shows
    // the rival from the store, so one is drawn as the show would (a name from the list and one of
    // the faces), rather than the last contest's rival, or none on a new player's first one.
    PlayerPrefs::SetString(PrefKeys::OpponentName, GetRandomName());
    const auto n = static_cast<int32_t>(opponentSelections.size());
    PlayerPrefs::SetInt(PrefKeys::OpponentAvatar, n > 0 ? Random::Range(0, n - 1) : 0);
}

Routine MenuScript::MatchMakingAnimation() {
    randomNumber = Random::Range(32, 36);
    Write(playernameMatchMaking, PlayerPrefs::GetString(PrefKeys::PlayerName));
    if (playerAvatar && loggedAvatar) playerAvatar->sprite = loggedAvatar->sprite;
    i = 0;
    co_await WaitSeconds(0.1);
    const auto n = static_cast<int32_t>(opponentSelections.size());
    // Step i clears frame (i - 1) % n and lights frame i % n, beginning with frame 1. With six
    // frames and 32 steps the last one lit is 32 % 6 = 2, and the show takes about 3.3 seconds.
    for (++i; i <= randomNumber; ++i) {
        // Without frames the modulo would divide by zero; the steps then only pass the time.
        if (n > 0) {
            SetShown(opponentSelections[static_cast<size_t>((i - 1) % n)], false);
            SetShown(opponentSelections[static_cast<size_t>(i % n)], true);
        }
        co_await WaitSeconds(0.1);
    }

    Write(statusText, "Match Found!");
    const std::string opponent = GetRandomName();
    Write(opponentNameMatchMaking, opponent);
    PlayerPrefs::SetString(PrefKeys::OpponentName, opponent);
    // One above the last lit frame, wrapped: with six frames, 32 steps light frame 2 and store 3,
    // while 35 steps light frame 5 and store 0. The number has to go through OpponentPictureIndex
    // before it can serve as an index into the avatar pictures.
    PlayerPrefs::SetInt(PrefKeys::OpponentAvatar, n > 0 ? (randomNumber + 1) % n : 0);
    if (opponentAvatarMatchMaking) {
        opponentAvatarMatchMaking->sprite = AvatarPicture(
            OpponentPictureIndex(PlayerPrefs::GetInt(PrefKeys::OpponentAvatar), avatarSelections.size()));
        SetShown(opponentAvatarMatchMaking, true);
    }
    // The opponent's name and avatar are already stored at this point, so LoadGameplay, which
    // accepts this state, reads this match's values.
    flow_ = Flow::MatchFound;
    AudioMangr::PlayMatchMakingSoundLoop(false, 0);
    AudioMangr::PlayDingSound();
    co_await WaitSeconds(0.5);

    // Drawn in every case; ModeNumber drops the number when the scene fixes a mode.
    const int32_t drawn = Random::Range(0, 3);
    PlayerPrefs::SetInt(PrefKeys::SelectedMode, ModeNumber(selectScene, drawn));

    // Shows 00:03 down to 00:00, four ticks of one second each; the start button appears only
    // afterwards.
    for (index = 3; index >= 0; --index) {
        Write(timeText, "00:0" + std::to_string(index));
        AudioMangr::PlayTimeCounterSound();
        co_await WaitSeconds(1);
    }
    SetShown(timeText, false);
    SetShown(StartButton, true);
}

void MenuScript::LoadGameplay() {
    // Before the match is found the stored opponent is still the last match's; and one versus
    // sequence is enough.
    if (flow_ == Flow::Matching || flow_ == Flow::Versus) {
        Log::Info("LoadGameplay: ignored while matchmaking or the versus sequence runs");
        return;
    }
    if (sceneLoading_) {
        Log::Info("LoadGameplay: the menu is already on its way to another scene");
        return;
    }
    // The countdown, if it still runs, has nothing left to show.
    if (flow_ == Flow::MatchFound) StopRoutine(matchmaking_);
    flow_ = Flow::Versus;
    StartRoutine(NextScene());
}

Routine MenuScript::NextScene() {
    const int32_t stored = PlayerPrefs::GetInt(PrefKeys::OpponentAvatar);
    int opponent = OpponentPictureIndex(stored, avatarSelections.size());
    if (opponent < 0) {
        Log::Error("MenuScript: the stored OpponentAvatar " + std::to_string(stored) +
                   " is none of the avatars; 0 is used");
        opponent = OpponentPictureIndex(0, avatarSelections.size());
    }
    // If number 0 has no picture index either, AvatarPicture gets a negative index and returns
    // null, which leaves the image without a sprite.
    if (opponentAvatarVersusPanel) opponentAvatarVersusPanel->sprite = AvatarPicture(opponent);
    Write(opponentNameVersusPanel, PlayerPrefs::GetString(PrefKeys::OpponentName));
    if (playerAvatarVersusPanel) playerAvatarVersusPanel->sprite = AvatarPicture(StoredPlayerAvatar());
    Write(playerNameVersusPanel, PlayerPrefs::GetString(PrefKeys::PlayerName));
    SetShown(versusPanel, true);
    AudioMangr::PlayThrowSound();
    co_await WaitSeconds(0.8);
    AudioMangr::PlayThrowSound();
    co_await WaitSeconds(2);
    // Once the first contest is done, an interstitial before the dress-up scene.
    if (PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0) RequestInterstitial();
    co_await WaitSeconds(2);
    // The load follows two seconds after the interstitial request; the routine does not wait for
    // the ad's outcome. While FirstTime is 0, no ad is requested and the tutorial scene opens
    // instead of the main one.
    Scenes::Load(PlayerPrefs::GetInt(PrefKeys::FirstTime) != 0 ? SceneNames::MainGame
                                                               : SceneNames::GameTutorial);
}

}  // namespace vel::game
