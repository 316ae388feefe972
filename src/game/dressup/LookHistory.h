#pragma once

#include <cstddef>
#include <deque>

#include "game/dressup/Look.h"
#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel {
class Button;
}

namespace vel::game {

// Undo and redo for the dress-up scene: every pick and every applied shade is one step, recorded as
// the look after it (the scene's picks call Record). Undo puts back exactly the look before the step,
// marks included, so the score counts what is worn; redo puts the step on again; a new step drops what
// could be redone. Reset, after its question, puts the starting look back as one more step (so it can
// be undone too). Only the look moves: coins, purchases and unlocks stay as they are.
//
// Steps span mode switches and end when the look is completed (Close): from then on nothing moves.
// While a make-up stroke is under way (StrokeStarted until its Record) undo and redo wait for it.
class LookHistory : public Component {
  public:
    static void Describe(Schema<LookHistory>& s);

    // The history of the current dress-up scene; null when it has none.
    static inline EngineRef<LookHistory> instance;

    Ref<Button> undoButton, redoButton, resetButton;  // made interactable only while they would act
    Ref<SceneObject> resetPanel;                      // the question before a reset (none: no question)

    // At most this many steps are kept to undo; older ones are let go.
    static constexpr size_t kSteps = 200;

    void OnCreate() override;
    void OnStart() override;
    // A change of the look that no pick recorded (the guided contest's own cards) becomes a step at the
    // end of its frame.
    void OnLateUpdate() override;
    void Inspect(StateReport& out) const override;

    // The scene's hooks: a step ended (a pick, a stroke's release, a tap that applied a shade), a stroke
    // began, the look is complete. Each does nothing without a history in the scene.
    static void Record();
    static void StrokeStarted();
    static void LookCompleted();

    void Commit();
    void Undo();
    void Redo();
    void AskReset();
    void ConfirmReset();
    void CancelReset();
    void Close();

    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

  private:
    // Puts `look` on, keeping it as the look of the latest step.
    void Wear(const Look& look);
    void Push(std::deque<Look>& stack, const Look& look);
    // Takes the latest look of `from` back on, keeping the one it replaces in `to`.
    void Step(std::deque<Look>& from, std::deque<Look>& to);
    bool Moving() const;
    void UpdateButtons();

    std::deque<Look> undo_, redo_;
    Look start_, last_;
    Look now_;  // read at the end of every frame into the same storage
    bool started_ = false;
    bool inStroke_ = false;
    bool closed_ = false;
};

}  // namespace vel::game
