#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/support/DressupRig.h"

namespace vel::game {
class ScoreCard;
}

namespace vel::test {

// The result stage of the dress-up scene, added to a DressupRig's central component: markers, the
// opponent holder with three computer characters, panels, labels, effects, bubbles and buttons.
struct ContestRig {
    SceneObject* holder = nullptr;
    std::vector<SceneObject*> characters;
    SceneObject *finalize = nullptr, *winner = nullptr, *playerLoser = nullptr, *opponentLoser = nullptr;
    SceneObject* opponentTarget = nullptr;
    SceneObject *waitPanel = nullptr, *rematchWaitPanel = nullptr, *loadingPanel = nullptr;
    SceneObject* buttons = nullptr;
    Text *countdown = nullptr, *rematchCountdown = nullptr, *score = nullptr, *opponentScore = nullptr;
    SceneObject *playerDialogue = nullptr, *playerWinDialogue = nullptr;
    SceneObject *opponentDialogue = nullptr, *opponentWinDialogue = nullptr;
    vel::Button* rematch = nullptr;
    game::ScoreCard* card = nullptr;
    Text *cardNames = nullptr, *cardPoints = nullptr, *cardCoins = nullptr;
    ParticleEffect *count = nullptr, *entry = nullptr, *winnerEffect = nullptr;
};
ContestRig MakeContest(Engine& engine, const DressupRig& dressup);

// A contest test: "MainGame" (the dress-up rig with the result stage) and an empty "MainMenu".
class ContestTest : public GameTest {
  protected:
    ContestTest();
    void LoadContest();
    // Runs frames until `seconds` of game time have passed since the last call's end.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    DressupCatalogue catalogue;
    DressupRig rig;
    ContestRig stage;
    int loads = 0;
};

// The text a bubble shows: its first label.
std::string BubbleText(SceneObject* bubble);

}  // namespace vel::test
