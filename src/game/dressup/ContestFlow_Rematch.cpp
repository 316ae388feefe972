// After the result: the opponent's own rematch request, the player's request and the opponent's
// answer, restarting at once, and leaving for the menu.

#include <string>

#include "game/ads/AdsInappManager.h"
#include "game/dressup/ContestFlow.h"
#include "game/services/AudioMangr.h"
#include "game/services/SceneNames.h"
#include "game/services/SceneParts.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vel::game {

namespace {
constexpr const char* kRematchRequest = "I want to play again!";

// The first text label of an object's subtree, the object itself first.
Text* FirstText(SceneObject* o) {
    // The null test lets callers pass an unset reference, and it also ends the search on an empty
    // child.
    if (!o) return nullptr;
    if (auto* text = o->GetComponent<Text>()) return text;
    for (size_t i = 0; i < o->childCount(); ++i) {
        if (Text* text = FirstText(o->GetChild(i))) return text;
    }
    return nullptr;
}

void ReloadScene() {
    Scenes::Load(Scenes::ActiveIndex());
}
}  // namespace

void ContestFlow::CheckOpponentRematch() {
    scene_.host.StartRoutine(CheckOpponentRematchRequest());
}

// A draw of 0 or 1 makes the request; from 2 up the routine ends with the flag untouched. The flag
// is set before the one-second wait, so a player who asks during that second already gets the
// immediate agreement in RematchSequence.
Routine ContestFlow::CheckOpponentRematchRequest() {
    if (Random::Range(0, 5) >= 2) co_return;
    opponentRequestRematch = true;
    co_await WaitSeconds(1);
    ShowOpponentBubble(true);
}

void ContestFlow::ShowOpponentBubble(bool request) {
    // The opponent speaks from the winner's bubble when she won, from the other one when she lost.
    SceneObject* bubble = (totalScore < winScore ? opponentWinDialogue : opponentDialogue).get();
    if (bubble) {
        bubble->SetActive(true);
        // Without a request the label is left alone, so the bubble shows the words it already has.
        // A bubble with no label still appears.
        if (Text* text = request ? FirstText(bubble) : nullptr) text->SetPlainText(kRematchRequest);
    }
    AudioMangr::PlayPopupSound();
}

void ContestFlow::Rematch() {
    AudioMangr::PlayButtonSound();
    // Disabled before the routine starts, so a second press cannot run two sequences side by side.
    if (rematchButton) rematchButton->SetInteractable(false);
    scene_.host.StartRoutine(RematchSequence());
}

Routine ContestFlow::RematchSequence() {
    // Reaching the score exactly is a win: 40 points against 40 gives lost = false and the
    // player's winning bubble.
    const bool lost = totalScore < winScore;
    Show(lost ? playerDialogue : playerWinDialogue, true);
    // The flag is read once, here. A request the opponent makes later, during the waits below,
    // does not move this sequence to the short path.
    if (opponentRequestRematch) {
        // She asked first: agreed at once.
        co_await WaitSeconds(1);
        Show(completeButtonsContainer, false);
        Show(rematchWaitPanel, true);
        Text* label = FirstChildText(rematchWaitPanel);
        // Shows "00:04" down to "00:00", one second each, so the reload comes five seconds after
        // the panel opens.
        for (int counter = 4; counter >= 0; --counter) {
            if (label) label->SetPlainText("00:0" + std::to_string(counter));
            co_await WaitSeconds(1);
        }
        ReloadScene();
        PlayerWin = true;
        co_return;
    }
    co_await WaitSeconds(Random::Range(2, 4));
    // A draw of 0, 1 or 2 refuses; anything higher falls through to the agreement.
    if (Random::Range(0, 4) <= 2) {
        // Refused, for the rest of this scene.
        ShowOpponentBubble(false);
        if (rematchButton) rematchButton->SetInteractable(false);
        co_return;
    }
    ShowOpponentBubble(true);
    co_await WaitSeconds(1);
    Show(completeButtonsContainer, false);
    Show(rematchWaitPanel, true);
    Text* label = FirstChildText(rematchWaitPanel);
    int counter = 4;
    if (label) label->SetPlainText(std::string("0").append(std::to_string(counter)));
    co_await WaitSeconds(1);
    // The first number, "04", has had its second before the loop starts. Each turn then plays the
    // tick and writes the next number, down to "00". The turn that finds 0 reloads, takes the
    // counter to -1 and leaves without writing, so the label never shows a negative number.
    for (;;) {
        AudioMangr::PlayTimeCounterSound();
        if (counter == 0) ReloadScene();
        --counter;
        if (counter < 0) break;
        if (label) label->SetPlainText(std::string("0").append(std::to_string(counter)));
        co_await WaitSeconds(1);
    }
    PlayerWin = true;
}

void ContestFlow::RestartGame() {
    ReloadScene();
}

void ContestFlow::GotoMainMenu() {
    AudioMangr::PlayButtonSound();
    scene_.host.StartRoutine(LoadSceneMenu());
}

// The loading panel goes up before the ad is requested, and the two-second wait leaves time for
// both before the menu replaces the scene.
Routine ContestFlow::LoadSceneMenu() {
    Show(loadingPanel, true);
    RequestInterstitial();
    co_await WaitSeconds(2);
    Scenes::Load(SceneNames::MainMenu);
}

}  // namespace vel::game
