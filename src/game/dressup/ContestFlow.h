#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/dressup/Category.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vel {
class Button;
class Component;
class ContentCheck;
class ParticleEffect;
class SceneObject;
class Text;
}  // namespace vel

namespace vel::game {

class ScoreCard;

// The contest of the dress-up scene, from the finished look to leaving it: the win score of each
// contest, completing the look, the countdown that reveals the opponent, the count category by
// category, the opponent's score, the staging of winner and loser, the coins, the rematch and the way
// back to the menu. The scene sets its fields on the dress-up scene's central component, which holds
// the contest and answers its operations by the scene's names.
class ContestFlow {
  public:
    // What the contest uses of the rest of the dress-up scene, all held by its central component.
    struct Scene {
        Component& host;  // the contest's routines are this component's, and end with its object
        std::span<const Category> table;
        std::vector<CategoryParts>& categories;  // the table's parts, in its order
        const Ref<SceneObject>& playerTag;       // the header's tags, shown as each side enters
        const Ref<SceneObject>& oponentTag;
        const float& glideRate;  // per second: the finalize glide and the staging go at the camera's pace
    };
    explicit ContestFlow(const Scene& scene) : scene_(scene) {}

    // --- The stage (ContestFlow.cpp) ---
    float LerpBack = 1.5f;
    Ref<SceneObject> playerCharacter;
    Ref<SceneObject> playerCharacterFinalizeLocation, winnerLocation, playerLoserLocation,
        oponentLoserLocation;
    Ref<SceneObject> OpponentInitialPosition, OpponentTargetPosition;
    std::vector<Ref<SceneObject>> computerCharacters;  // children of one holder, which the staging moves
    Ref<SceneObject> completeBackground, completePanel, dressupPanel, makeupPanel, finalizePanel, waitPanel;
    Ref<Text> scoreText, oponentScoreText;
    Ref<ParticleEffect> countParticles, oponentEntryParticles, winnerParticles;
    Ref<ScoreCard> scoreCard;  // the points of each counted category, shown once the outcome is decided

    // --- Rematch and leaving (ContestFlow_Rematch.cpp) ---
    Ref<SceneObject> playerDialogue, playerWinDialogue, opponentDialogue, opponentWinDialogue;
    Ref<Button> rematchButton;
    Ref<SceneObject> completeButtonsContainer, rematchWaitPanel, loadingPanel;

    // --- Where the contest stands ---
    int32_t winScore = 0;    // the score to reach, from the win-score ladder
    int32_t totalScore = 0;  // the player's running score
    bool finalizeCharacter = false;
    bool win = false;  // the outcome is decided: the staging runs
    bool countScore = false;
    bool PlayerWin = true;  // false: the return-to-default glides instead of the staging
    bool opponentRequestRematch = false;

    // The scene was made: one more contest is played (a first one, a rematch or a restart).
    void Begin();
    // The look is complete: the count starts once the opponent is revealed.
    void Complete();
    bool Completed() const { return completed_; }
    // Adds the scores of the shown items of one container.
    void StartCountingScore(SceneObject* container);
    // The opponent's holder: the parent of the first computer character; null when there is none.
    SceneObject* OpponentHolder() const;
    // The glides of one frame of `dt` seconds: the doll to her finalize place, the staging, the sparkle.
    void Update(double dt);

    void CheckOpponentRematch();
    void Rematch();
    void RestartGame();
    void GotoMainMenu();

    // What the contest expects of the scene beyond its required fields (ContestFlow_Checks.cpp).
    void Check(ContentCheck& r) const;

  private:
    Routine RevealOponent();
    Routine CountScore();
    Routine CheckOpponentRematchRequest();
    Routine RematchSequence();
    Routine LoadSceneMenu();

    void StageCharacters(double dt);
    // While PlayerWin is false (MakeFalse), the doll and the opponent glide to their default places.
    void ReturnToDefault(double dt);
    void FlySparkle();
    // Scores one container and keeps its points for the score card.
    void CountCategory(int order, SceneObject* container);
    // The opponent's bubble for the outcome, shown; with `request`, it asks for a rematch.
    void ShowOpponentBubble(bool request);
    // Credits the contest's coins and marks the first contest done, in one frame; returns the credit
    // actually made.
    int32_t CreditPrize(int32_t coins);

    Scene scene_;
    // The points each counted category added, in count order (category position, points).
    std::vector<std::pair<int, int32_t>> counted_;
    bool completed_ = false;  // the look is complete: the contest moves the doll from now on
};

}  // namespace vel::game
