#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/EngineRef.h"

namespace vel::game {

// The consent form for personalised ads, drawn in the game's own style: "Consent", "Do not consent" and
// "Manage options", where one switch (off until the player turns it on) says whether ads may be
// personalised and "Confirm choices" keeps it. The answer is stored with its date; the form is shown
// before the first ad request where the region needs it, and again from the menu's privacy options.
// The first form survives scene changes; a copy in a later scene removes itself at once.
class ConsentForm : public Component {
  public:
    static void Describe(Schema<ConsentForm>& s);

    static inline EngineRef<ConsentForm> instance;

    Ref<SceneObject> panel;             // the whole form, over everything but the popups
    Ref<SceneObject> choicesPage;       // the three answers
    Ref<SceneObject> optionsPage;       // the switch and "Confirm choices"
    Ref<SceneObject> personalisedMark;  // shown while the switch is on

    void OnCreate() override;
    void OnDestroy() override;

    // Shows the form on its first page; `answered` runs once the player has answered (not when the form
    // was open already with a caller of its own, which is told instead).
    void Ask(std::function<void()> answered);
    bool IsOpen() const;

    void Consent();
    void DoNotConsent();
    void ManageOptions();
    void TogglePersonalised();
    void ConfirmChoices();
    // From the options page back to the three answers.
    void BackToChoices();

    // "open", "page" ("choices" or "options") and "personalised" (the switch).
    void Inspect(StateReport& out) const override;

  private:
    void Answer(bool personalised);
    void ShowPage(bool options);

    bool personalised_ = false;
    std::function<void()> answered_;
};

}  // namespace vel::game
