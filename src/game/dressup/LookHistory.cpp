/*
 * Keeps undo, redo and reset for the worn look by comparing whole looks instead of tracking single
 * picks. Commit() reads the current look and, if it differs from the last one seen, files that
 * last one for undo; it runs at late update except during a stroke, and before a step or reset. A
 * move wears its target and notes it as the last look, so that the move is not taken for a new
 * pick. Completing the look closes the history.
 */
#include "game/dressup/LookHistory.h"

#include "game/dressup/LookAccess.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"

namespace vel::game {

void LookHistory::Describe(Schema<LookHistory>& s) {
    using H = LookHistory;
    s.Field("undoButton", &H::undoButton)
        .Field("redoButton", &H::redoButton)
        .Field("resetButton", &H::resetButton)
        .Field("resetPanel", &H::resetPanel)
        .Op("Commit", &H::Commit)
        .Op("Undo", &H::Undo)
        .Op("Redo", &H::Redo)
        .Op("AskReset", &H::AskReset)
        .Op("ConfirmReset", &H::ConfirmReset)
        .Op("CancelReset", &H::CancelReset)
        .Op("Close", &H::Close);
}
VEL_REGISTER(LookHistory);

void LookHistory::OnCreate() {
    instance.Claim(this);
}

void LookHistory::OnStart() {
    // The scene's central component has built its catalogue and dressed the character by now: that is
    // the starting look a reset goes back to.
    if (MainGameScript* game = MainGameScript::instance.get()) start_ = last_ = game->CurrentLook();
    started_ = true;
    UpdateButtons();
}

void LookHistory::OnLateUpdate() {
    // A stroke can change the look over several frames; waiting for Record() makes the whole
    // stroke one undo step.
    if (!inStroke_) Commit();
}

void LookHistory::Record() {
    if (LookHistory* h = instance.get()) {
        h->inStroke_ = false;
        h->Commit();
    }
}

void LookHistory::StrokeStarted() {
    if (LookHistory* h = instance.get()) h->inStroke_ = true;
}

void LookHistory::LookCompleted() {
    if (LookHistory* h = instance.get()) h->Close();
}

bool LookHistory::Moving() const {
    return started_ && !closed_ && !inStroke_ && MainGameScript::instance != nullptr;
}

void LookHistory::Push(std::deque<Look>& stack, const Look& look) {
    stack.push_back(look);
    // Past kSteps the oldest look is dropped, so undo may stop short of the starting look; a reset
    // still reaches it through start_.
    if (stack.size() > kSteps) stack.pop_front();
}

void LookHistory::Commit() {
    MainGameScript* game = MainGameScript::instance.get();
    if (!started_ || closed_ || !game) return;
    game->ReadLook(now_);
    // Picking what is already worn changes nothing, and leaves nothing to undo.
    if (now_ == last_) return;
    Push(undo_, last_);
    redo_.clear();
    last_ = now_;
    UpdateButtons();
}

void LookHistory::Wear(const Look& look) {
    // Callers must have passed Moving(), since the scene instance is used here without a test.
    MainGameScript::instance->WearLook(look);
    last_ = look;
    AudioMangr::PlayButtonSound();
    UpdateButtons();
}

// With A and B in undo_ and C worn, an undo wears B, leaving A in undo_ and adding C to redo_. If
// Commit() finds an unrecorded change before a redo, it clears redo_, and the redo then does
// nothing.
void LookHistory::Step(std::deque<Look>& from, std::deque<Look>& to) {
    if (!Moving()) return;
    Commit();  // a change no pick recorded (the guide's own cards) is a step of its own
    if (from.empty()) return;
    Push(to, last_);
    const Look look = from.back();
    from.pop_back();
    Wear(look);
}

void LookHistory::Undo() {
    Step(undo_, redo_);
}

void LookHistory::Redo() {
    Step(redo_, undo_);
}

void LookHistory::AskReset() {
    if (!Moving()) return;
    if (!resetPanel) {
        ConfirmReset();
        return;
    }
    AudioMangr::PlayButtonSound();
    SetShown(resetPanel, true);
}

void LookHistory::ConfirmReset() {
    SetShown(resetPanel, false);
    if (!Moving()) return;
    Commit();
    if (last_ == start_) return;
    // The reset is filed like a pick, so an undo brings back the look it replaced.
    Push(undo_, last_);
    redo_.clear();
    Wear(start_);
}

void LookHistory::CancelReset() {
    if (resetPanel && resetPanel->activeSelf()) AudioMangr::PlayButtonSound();
    SetShown(resetPanel, false);
}

void LookHistory::Close() {
    closed_ = true;
    SetShown(resetPanel, false);
    UpdateButtons();
}

void LookHistory::UpdateButtons() {
    // A stroke does not disable the buttons; Moving() turns the press away instead.
    const bool open = started_ && !closed_;
    if (undoButton) undoButton->SetInteractable(open && !undo_.empty());
    if (redoButton) redoButton->SetInteractable(open && !redo_.empty());
    if (resetButton) resetButton->SetInteractable(open && !(last_ == start_));
}

void LookHistory::Inspect(StateReport& out) const {
    out.Set("undoSteps", static_cast<double>(undo_.size()));
    out.Set("redoSteps", static_cast<double>(redo_.size()));
    out.Set("inStroke", inStroke_);
    out.Set("closed", closed_);
}

}  // namespace vel::game
