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

// Ties the contest's fields and operations to the names that scene content uses, then tests that
// content for what the contest code relies on. DescribeContest registers both on the schema and
// adds one check, which reports each problem by name or index. The check mirrors the running code:
// one holder for all opponents, a label where the countdowns write, and some text in each dialogue
// bubble, found by a recursive search.
bool HasTextBelow(const SceneObject* o) {
    if (!o) return false;
    if (o->GetComponent<Text>()) return true;
    // Searches to any depth and stops at the first label; hidden children count too, since nothing
    // here asks whether they are active.
    for (const auto& child : o->children()) {
        if (HasTextBelow(child.get())) return true;
    }
    return false;
}
}  // namespace

void MainGameScript::DescribeContest(Schema<MainGameScript>& s) {
    // Each Required applies to the field just before it. LerpBack, computerCharacters and
    // scoreCard go without: the check below handles the character list, and CountScore skips a
    // score card that is not set. The strings are the names content refers to, so changing one
    // breaks scenes that use it.
    s.Field("LerpBack", &M::LerpBack)
        .Field("playerCharacter", &M::playerCharacter)
        .Required()
        .Field("playerCharacterFinalizeLocation", &M::playerCharacterFinalizeLocation)
        .Required()
        .Field("winnerLocation", &M::winnerLocation)
        .Required()
        .Field("playerLoserLocation", &M::playerLoserLocation)
        .Required()
        .Field("oponentLoserLocation", &M::oponentLoserLocation)
        .Required()
        .Field("OpponentInitialPosition", &M::OpponentInitialPosition)
        .Required()
        .Field("OpponentTargetPosition", &M::OpponentTargetPosition)
        .Required()
        .Field("computerCharacters", &M::computerCharacters)
        .Field("completeBackground", &M::completeBackground)
        .Required()
        .Field("completePanel", &M::completePanel)
        .Required()
        .Field("dressupPanel", &M::dressupPanel)
        .Required()
        .Field("makeupPanel", &M::makeupPanel)
        .Required()
        .Field("finalizePanel", &M::finalizePanel)
        .Required()
        .Field("waitPanel", &M::waitPanel)
        .Required()
        .Field("scoreText", &M::scoreText)
        .Required()
        .Field("oponentScoreText", &M::oponentScoreText)
        .Required()
        .Field("countParticles", &M::countParticles)
        .Required()
        .Field("oponentEntryParticles", &M::oponentEntryParticles)
        .Required()
        .Field("winnerParticles", &M::winnerParticles)
        .Required()
        .Field("scoreCard", &M::scoreCard)
        .Field("playerDialogue", &M::playerDialogue)
        .Required()
        .Field("playerWinDialogue", &M::playerWinDialogue)
        .Required()
        .Field("opponentDialogue", &M::opponentDialogue)
        .Required()
        .Field("opponentWinDialogue", &M::opponentWinDialogue)
        .Required()
        .Field("rematchButton", &M::rematchButton)
        .Required()
        .Field("completeButtonsContainer", &M::completeButtonsContainer)
        .Required()
        .Field("rematchWaitPanel", &M::rematchWaitPanel)
        .Required()
        .Field("loadingPanel", &M::loadingPanel)
        .Required()
        .Op("CompleteGame", &M::CompleteGame)
        .Op("CheckOpponentRematch", &M::CheckOpponentRematch)
        .Op("Rematch", &M::Rematch)
        .Op("RestartGame", &M::RestartGame)
        .Op("GotoMainMenu", &M::GotoMainMenu)
        .Op("MakeFalse", &M::MakeFalse)
        .Op("MakeTrue", &M::MakeTrue);

    s.Check([](const M& c, ContentCheck& r) {
        if (c.computerCharacters.empty()) r.Fail("computerCharacters needs at least one character");
        // OpponentHolder takes the parent of the first character and the staging moves that alone,
        // so an opponent under another parent would stay behind. With the first two under one
        // holder and the third under another, computerCharacters[2] is reported.
        for (size_t i = 0; i < c.computerCharacters.size(); ++i) {
            const auto& character = c.computerCharacters[i];
            // An empty first slot is reported as not set; the other characters are then only asked
            // to have some parent, as there is no first one to compare with.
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
            // An unset panel is left to Required. The label has to sit on the first child itself,
            // not deeper, because that is the one place FirstChildText looks.
            if (panel && (!panel->GetChild(0) || !panel->GetChild(0)->GetComponent<Text>()))
                r.Fail(std::string(name) + " needs a text label on its first child: the countdown");
        }
        for (const auto& [name, bubble] : {std::pair{"playerDialogue", c.playerDialogue.get()},
                                           std::pair{"playerWinDialogue", c.playerWinDialogue.get()},
                                           std::pair{"opponentDialogue", c.opponentDialogue.get()},
                                           std::pair{"opponentWinDialogue", c.opponentWinDialogue.get()}}) {
            // Less strict than the panels: a label on the bubble or anywhere beneath it will do.
            if (bubble && !HasTextBelow(bubble))
                r.Fail(std::string(name) + " needs a text label: the bubble's words");
        }
    });
}

}  // namespace vel::game
