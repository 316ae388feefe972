// What the contest reads from the scene: its fields, the operations the result stage's buttons and
// events reach, and the content checks.

#include <string>
#include <utility>

#include "game/contest/ScoreCard.h"
#include "game/dressup/MainGameScript.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vel::game {

namespace {
using M = MainGameScript;

bool HasTextBelow(const SceneObject* o) {
    if (!o) return false;
    if (o->GetComponent<Text>()) return true;
    for (const auto& child : o->children()) {
        if (HasTextBelow(child.get())) return true;
    }
    return false;
}
}  // namespace

void MainGameScript::DescribeContest(Schema<MainGameScript>& s) {
    s.Field("LerpBack", &M::LerpBack)
        .Field("playerCharacter", &M::playerCharacter)
        .Field("playerCharacterFinalizeLocation", &M::playerCharacterFinalizeLocation)
        .Field("winnerLocation", &M::winnerLocation)
        .Field("playerLoserLocation", &M::playerLoserLocation)
        .Field("oponentLoserLocation", &M::oponentLoserLocation)
        .Field("OpponentInitialPosition", &M::OpponentInitialPosition)
        .Field("OpponentTargetPosition", &M::OpponentTargetPosition)
        .Field("computerCharacters", &M::computerCharacters)
        .Field("completeBackground", &M::completeBackground)
        .Field("completePanel", &M::completePanel)
        .Field("dressupPanel", &M::dressupPanel)
        .Field("makeupPanel", &M::makeupPanel)
        .Field("finalizePanel", &M::finalizePanel)
        .Field("waitPanel", &M::waitPanel)
        .Field("scoreText", &M::scoreText)
        .Field("oponentScoreText", &M::oponentScoreText)
        .Field("countParticles", &M::countParticles)
        .Field("oponentEntryParticles", &M::oponentEntryParticles)
        .Field("winnerParticles", &M::winnerParticles)
        .Field("scoreCard", &M::scoreCard)
        .Field("playerDialogue", &M::playerDialogue)
        .Field("playerWinDialogue", &M::playerWinDialogue)
        .Field("opponentDialogue", &M::opponentDialogue)
        .Field("opponentWinDialogue", &M::opponentWinDialogue)
        .Field("rematchButton", &M::rematchButton)
        .Field("completeButtonsContainer", &M::completeButtonsContainer)
        .Field("rematchWaitPanel", &M::rematchWaitPanel)
        .Field("loadingPanel", &M::loadingPanel)
        .Op("CompleteGame", &M::CompleteGame)
        .Op("CheckOpponentRematch", &M::CheckOpponentRematch)
        .Op("Rematch", &M::Rematch)
        .Op("RestartGame", &M::RestartGame)
        .Op("GotoMainMenu", &M::GotoMainMenu)
        .Op("MakeFalse", &M::MakeFalse)
        .Op("MakeTrue", &M::MakeTrue);

    s.Check([](const M& c, ContentCheck& r) {
        const std::pair<const char*, bool> set[] = {
            {"playerCharacter", c.playerCharacter != nullptr},
            {"playerCharacterFinalizeLocation", c.playerCharacterFinalizeLocation != nullptr},
            {"winnerLocation", c.winnerLocation != nullptr},
            {"playerLoserLocation", c.playerLoserLocation != nullptr},
            {"oponentLoserLocation", c.oponentLoserLocation != nullptr},
            {"OpponentInitialPosition", c.OpponentInitialPosition != nullptr},
            {"OpponentTargetPosition", c.OpponentTargetPosition != nullptr},
            {"completeBackground", c.completeBackground != nullptr},
            {"completePanel", c.completePanel != nullptr},
            {"dressupPanel", c.dressupPanel != nullptr},
            {"makeupPanel", c.makeupPanel != nullptr},
            {"finalizePanel", c.finalizePanel != nullptr},
            {"scoreText", c.scoreText != nullptr},
            {"oponentScoreText", c.oponentScoreText != nullptr},
            {"countParticles", c.countParticles != nullptr},
            {"oponentEntryParticles", c.oponentEntryParticles != nullptr},
            {"winnerParticles", c.winnerParticles != nullptr},
            {"rematchButton", c.rematchButton != nullptr},
            {"completeButtonsContainer", c.completeButtonsContainer != nullptr},
            {"loadingPanel", c.loadingPanel != nullptr},
        };
        for (const auto& [name, isSet] : set) {
            if (!isSet) r.Fail(std::string(name) + " is not set");
        }
        if (c.computerCharacters.empty()) r.Fail("computerCharacters needs at least one character");
        for (size_t i = 0; i < c.computerCharacters.size(); ++i) {
            const auto& character = c.computerCharacters[i];
            if (!character) {
                r.Fail("computerCharacters[" + std::to_string(i) + "] is not set");
            } else if (!character->parent() ||
                       (c.computerCharacters.front() &&
                        character->parent() != c.computerCharacters.front()->parent())) {
                r.Fail("computerCharacters[" + std::to_string(i) +
                       "] must share one parent with the others: the holder that the staging moves");
            }
        }
        // The countdowns write into the first child's label.
        for (const auto& [name, panel] : {std::pair{"waitPanel", c.waitPanel.get()},
                                          std::pair{"rematchWaitPanel", c.rematchWaitPanel.get()}}) {
            if (!panel)
                r.Fail(std::string(name) + " is not set");
            else if (!panel->GetChild(0) || !panel->GetChild(0)->GetComponent<Text>())
                r.Fail(std::string(name) + " needs a text label on its first child: the countdown");
        }
        for (const auto& [name, bubble] : {std::pair{"playerDialogue", c.playerDialogue.get()},
                                           std::pair{"playerWinDialogue", c.playerWinDialogue.get()},
                                           std::pair{"opponentDialogue", c.opponentDialogue.get()},
                                           std::pair{"opponentWinDialogue", c.opponentWinDialogue.get()}}) {
            if (!bubble)
                r.Fail(std::string(name) + " is not set");
            else if (!HasTextBelow(bubble))
                r.Fail(std::string(name) + " needs a text label: the bubble's words");
        }
    });
}

}  // namespace vel::game
