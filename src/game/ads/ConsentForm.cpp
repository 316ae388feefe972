/*
 * Shows a two-page consent form, stores the answer and then tells whoever asked. Consent,
 * DoNotConsent and ConfirmChoices all end in Answer, which stores first, closes the panel and runs
 * the waiting callback last, since that callback may read the stored answer at once. The switch on
 * the options page lives only in personalised_ until it is confirmed.
 */
#include "game/ads/ConsentForm.h"

#include <utility>

#include "game/ads/PrivacyChoices.h"
#include "game/services/AudioMangr.h"
#include "platform/core/Engine.h"
#include "platform/core/Shown.h"

namespace vel::game {

using F = ConsentForm;

void ConsentForm::Describe(Schema<ConsentForm>& s) {
    s.Field("panel", &F::panel)
        .Required()
        .Field("choicesPage", &F::choicesPage)
        .Required()
        .Field("optionsPage", &F::optionsPage)
        .Required()
        .Field("personalisedMark", &F::personalisedMark)
        .Required()
        .Op("Consent", &F::Consent)
        .Op("DoNotConsent", &F::DoNotConsent)
        .Op("ManageOptions", &F::ManageOptions)
        .Op("TogglePersonalised", &F::TogglePersonalised)
        .Op("ConfirmChoices", &F::ConfirmChoices)
        .Op("BackToChoices", &F::BackToChoices);
}
VEL_REGISTER(ConsentForm);

void ConsentForm::OnCreate() {
    if (!instance.Claim(this)) {
        Engine::Current().DestroyImmediate(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

void ConsentForm::OnDestroy() {
    instance.Release(this);
}

bool ConsentForm::IsOpen() const {
    const SceneObject* p = panel.get();
    return p && p->activeSelf();
}

void ConsentForm::Ask(std::function<void()> answered) {
    if (answered) {
        // Two askers of one open form (the start and the privacy options) are both told.
        if (answered_) {
            // Both callbacks move into one new function that runs them in the order they asked. A
            // third asker wraps that pair again, so none is lost.
            answered_ = [first = std::move(answered_), second = std::move(answered)] {
                first();
                second();
            };
        } else {
            answered_ = std::move(answered);
        }
    }
    // Asking while the form is open also returns it to the first page.
    ShowPage(false);
    SetShown(panel, true);
}

void ConsentForm::ShowPage(bool options) {
    SetShown(choicesPage, !options);
    SetShown(optionsPage, options);
    SetShown(personalisedMark, personalised_);
}

void ConsentForm::Consent() {
    Answer(true);
}

void ConsentForm::DoNotConsent() {
    Answer(false);
}

void ConsentForm::ManageOptions() {
    // The switch shows the answer given before, off when there is none: nothing is chosen for the player.
    personalised_ = StoredConsent() == ConsentAnswer::Consent;
    AudioMangr::PlayButtonSound();
    ShowPage(true);
}

void ConsentForm::TogglePersonalised() {
    // Changes the switch only; nothing is stored until ConfirmChoices.
    personalised_ = !personalised_;
    AudioMangr::PlayButtonSound();
    SetShown(personalisedMark, personalised_);
}

void ConsentForm::ConfirmChoices() {
    Answer(personalised_);
}

void ConsentForm::BackToChoices() {
    AudioMangr::PlayButtonSound();
    // An unconfirmed switch is not carried over: ManageOptions reads the stored answer again when
    // the options page is next opened.
    ShowPage(false);
}

void ConsentForm::Answer(bool personalised) {
    // Once the form has closed, a second press neither stores another answer nor runs a callback.
    if (!IsOpen()) return;
    StoreConsent(personalised ? ConsentAnswer::Consent : ConsentAnswer::NoConsent);
    AudioMangr::PlayButtonSound();
    SetShown(panel, false);
    // Emptied before the call, so a callback that asks again does not have its new callback wiped.
    if (auto answered = std::exchange(answered_, nullptr)) answered();
}

void ConsentForm::Inspect(StateReport& out) const {
    out.Set("open", IsOpen());
    const SceneObject* options = optionsPage.get();
    out.Set("page", std::string(options && options->activeSelf() ? "options" : "choices"));
    out.Set("personalised", personalised_);
}

}  // namespace vel::game
