/*
 * Asks for an age, turns the typed text into one of two age groups and stores only the group. Ask
 * keeps the caller's callback and opens an empty panel; Confirm either leaves the panel open with
 * a hint or stores the group, closes the panel and runs the callback. The group is stored before
 * the callback runs, because the caller checks the stored group again to decide how to go on.
 */
#include "game/ads/AgeScreen.h"

#include <cctype>
#include <utility>

#include "game/ads/PrivacyChoices.h"
#include "game/services/AudioMangr.h"
#include "platform/core/Engine.h"
#include "platform/core/Shown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace vel::game {

using A = AgeScreen;

namespace {
constexpr const char* kAskAge = "Please type your age in years.";

// The age typed, from 1 to the oldest; 0 for anything else (empty, letters, signs, a slip).
int AgeOf(const std::string& typed) {
    std::string digits;
    for (char c : typed) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // Spaces are skipped, so "1 2" reads as 12. A fourth digit is refused, which also keeps
        // std::stoi within range.
        if (!std::isdigit(static_cast<unsigned char>(c)) || digits.size() >= 3) return 0;
        digits += c;
    }
    if (digits.empty()) return 0;
    const int age = std::stoi(digits);
    // Leading zeros pass, so "007" gives 7, while "0" and "121" both give 0 and are asked again.
    return age >= 1 && age <= AgeScreen::kOldest ? age : 0;
}
}  // namespace

void AgeScreen::Describe(Schema<AgeScreen>& s) {
    s.Field("panel", &A::panel)
        .Required()
        .Field("ageField", &A::ageField)
        .Required()
        .Field("message", &A::message)
        .Required()
        .Op("Confirm", &A::Confirm);
}
VEL_REGISTER(AgeScreen);

void AgeScreen::OnCreate() {
    if (!instance.Claim(this)) {
        Engine::Current().DestroyImmediate(object());
        return;
    }
    Engine::Current().KeepAcrossScenes(object());
}

void AgeScreen::OnDestroy() {
    instance.Release(this);
}

bool AgeScreen::IsOpen() const {
    const SceneObject* p = panel.get();
    return p && p->activeSelf();
}

void AgeScreen::Ask(std::function<void()> answered) {
    // A later Ask replaces the waiting callback; ConsentForm::Ask chains them instead.
    answered_ = std::move(answered);
    if (InputField* f = ageField.get()) f->SetText("");
    if (Text* m = message.get()) m->SetPlainText("");
    SetShown(panel, true);
}

void AgeScreen::Confirm() {
    if (!IsOpen()) return;
    InputField* f = ageField.get();
    const int age = f ? AgeOf(f->text()) : 0;
    AudioMangr::PlayButtonSound();
    if (age == 0) {
        if (Text* m = message.get()) m->SetPlainText(kAskAge);
        return;
    }
    // An age equal to kAdultAdAge already falls in the older group.
    StoreAgeGroup(age < kAdultAdAge ? AgeGroup::UnderThirteen : AgeGroup::ThirteenOrOlder);
    if (f) f->SetText("");  // the age itself is not kept, not even on screen
    SetShown(panel, false);
    // The member is emptied before the call, so a callback that calls Ask again keeps its new
    // callback.
    if (auto answered = std::exchange(answered_, nullptr)) answered();
}

void AgeScreen::Inspect(StateReport& out) const {
    out.Set("open", IsOpen());
}

}  // namespace vel::game
