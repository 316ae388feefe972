// The contest as the scene sees it: its fields and operations, named on the central component and
// kept by its contest (ContestFlow.h), and the contest's part of the state report.

#include <string>

#include "game/contest/ScoreCard.h"
#include "game/dressup/LookAccess.h"
#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vel::game {

// Connects the scene's names to the contest that the component holds. Fields go straight into the
// contest member, and operations call methods that forward to it, apart from completion, which
// first closes the undo history, and the two that set the PlayerWin flag. Inspect reads the
// contest's scores and flags together with the wardrobe's marks and the current look, and changes
// none of them.
void MainGameScript::DescribeContest(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    using C = ContestFlow;
    // LerpBack, computerCharacters and scoreCard are the fields in this chain without a Required
    // mark, so leaving one of them unset is not reported as a missing required field.
    s.Field("LerpBack", &M::contest, &C::LerpBack)
        .Field("playerCharacter", &M::contest, &C::playerCharacter)
        .Required()
        .Field("playerCharacterFinalizeLocation", &M::contest, &C::playerCharacterFinalizeLocation)
        .Required()
        .Field("winnerLocation", &M::contest, &C::winnerLocation)
        .Required()
        .Field("playerLoserLocation", &M::contest, &C::playerLoserLocation)
        .Required()
        .Field("oponentLoserLocation", &M::contest, &C::oponentLoserLocation)
        .Required()
        .Field("OpponentInitialPosition", &M::contest, &C::OpponentInitialPosition)
        .Required()
        .Field("OpponentTargetPosition", &M::contest, &C::OpponentTargetPosition)
        .Required()
        .Field("computerCharacters", &M::contest, &C::computerCharacters)
        .Field("completeBackground", &M::contest, &C::completeBackground)
        .Required()
        .Field("completePanel", &M::contest, &C::completePanel)
        .Required()
        .Field("dressupPanel", &M::contest, &C::dressupPanel)
        .Required()
        .Field("makeupPanel", &M::contest, &C::makeupPanel)
        .Required()
        .Field("finalizePanel", &M::contest, &C::finalizePanel)
        .Required()
        .Field("waitPanel", &M::contest, &C::waitPanel)
        .Required()
        .Field("scoreText", &M::contest, &C::scoreText)
        .Required()
        .Field("oponentScoreText", &M::contest, &C::oponentScoreText)
        .Required()
        .Field("countParticles", &M::contest, &C::countParticles)
        .Required()
        .Field("oponentEntryParticles", &M::contest, &C::oponentEntryParticles)
        .Required()
        .Field("winnerParticles", &M::contest, &C::winnerParticles)
        .Required()
        .Field("scoreCard", &M::contest, &C::scoreCard)
        .Field("playerDialogue", &M::contest, &C::playerDialogue)
        .Required()
        .Field("playerWinDialogue", &M::contest, &C::playerWinDialogue)
        .Required()
        .Field("opponentDialogue", &M::contest, &C::opponentDialogue)
        .Required()
        .Field("opponentWinDialogue", &M::contest, &C::opponentWinDialogue)
        .Required()
        .Field("rematchButton", &M::contest, &C::rematchButton)
        .Required()
        .Field("completeButtonsContainer", &M::contest, &C::completeButtonsContainer)
        .Required()
        .Field("rematchWaitPanel", &M::contest, &C::rematchWaitPanel)
        .Required()
        .Field("loadingPanel", &M::contest, &C::loadingPanel)
        .Required()
        .Op("CompleteGame", &M::CompleteGame)
        .Op("CheckOpponentRematch", &M::CheckOpponentRematch)
        .Op("Rematch", &M::Rematch)
        .Op("RestartGame", &M::RestartGame)
        .Op("GotoMainMenu", &M::GotoMainMenu)
        .Op("MakeFalse", &M::MakeFalse)
        .Op("MakeTrue", &M::MakeTrue);
    // The contest checks its own parts and writes to the same report as the component's other
    // checks.
    s.Check([](const M& c, ContentCheck& r) { c.contest.Check(r); });
}

// The history is closed before the contest completes, so undo, redo and reset can no longer change
// the look once the contest takes over. Swapping the two calls would let the contest begin its
// completion with the history still open. In a scene without a history the first call does
// nothing.
void MainGameScript::CompleteGame() {
    LookHistory::LookCompleted();
    contest.Complete();
}

void MainGameScript::CheckOpponentRematch() {
    contest.CheckOpponentRematch();
}

void MainGameScript::Rematch() {
    contest.Rematch();
}

void MainGameScript::RestartGame() {
    contest.RestartGame();
}

void MainGameScript::GotoMainMenu() {
    contest.GotoMainMenu();
}

// Sets the flag and nothing else: the scores and the separate win flag keep their values.
void MainGameScript::MakeFalse() {
    contest.PlayerWin = false;
}

void MainGameScript::MakeTrue() {
    contest.PlayerWin = true;
}

// Reports a snapshot for the state output. The keys are plain strings, so renaming one changes
// what a reader of the report has to look for.
void MainGameScript::Inspect(StateReport& out) const {
    out.Set("winScore", static_cast<double>(contest.winScore));
    out.Set("totalScore", static_cast<double>(contest.totalScore));
    const std::span<const WardrobeCategory> table = WardrobeCategories();
    // The table and the categories are walked with one index because both keep the same order.
    for (size_t c = 0; c < table.size(); ++c) {
        // A row whose mark name is empty has no key to report under and is skipped here; its item
        // still appears in the look lists below.
        if (!table[c].mark.empty()) out.Set(std::string(table[c].mark), categories[c].picked);
    }
    out.Set("finalizeCharacter", contest.finalizeCharacter);
    out.Set("countScore", contest.countScore);
    out.Set("win", contest.win);
    // PlayerWin is reported apart from win because they are two fields; MakeTrue and MakeFalse
    // change only this one.
    out.Set("PlayerWin", contest.PlayerWin);
    out.Set("opponentRequestRematch", contest.opponentRequestRematch);
    // The look is read afresh on each call and written as four parallel lists (items, picked,
    // whole, strength), so entry 2 of each list describes the same piece.
    InspectLook(CurrentLook(), out);
}

}  // namespace vel::game
