// What the player's privacy asks before and with every ad request: the age screen of a mixed-audience
// build, the consent form where the region needs one, and the answers carried by every request.

#include "game/ads/AdsInappManager.h"
#include "game/ads/AgeScreen.h"
#include "game/ads/ConsentForm.h"
#include "game/ads/PrivacyChoices.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"

namespace vel::game {

void AdsInappManager::StartWhenAllowed() {
    if (networksStarted_) return;
    Ref<AdsInappManager> self(this);
    auto again = [self] {
        if (AdsInappManager* m = self.get()) m->StartWhenAllowed();
    };
    if (AgeQuestionPending()) {
        if (AgeScreen* age = AgeScreen::instance.get())
            age->Ask(again);
        else
            Log::Error(
                "ads: this build asks the player's age first and no age screen is loaded; no ad is "
                "requested");
        return;
    }
    if (ConsentFormPending()) {
        if (ConsentForm* form = ConsentForm::instance.get())
            form->Ask(again);
        else
            Log::Error(
                "ads: the player's region needs a consent form first and none is loaded; no ad is "
                "requested");
        return;
    }
    networksStarted_ = true;
    ApplyPrivacy();
    InitializeGoogleAds();
    InitializeZephraAds();
}

void AdsInappManager::ApplyPrivacy() {
    privacy_ = CurrentRequestPrivacy();
    ads::AdNetworks::Secondary().SetPrivacy(privacy_);
}

ads::AdRequest AdsInappManager::NewRequest() const {
    return ads::AdRequest::Builder().SetPrivacy(privacy_).Build();
}

bool AdsInappManager::PrivacyOptionsAvailable() {
    return ConsentFormApplies() && !AgeQuestionPending();
}

void AdsInappManager::PrivacyOptions() {
    if (!PrivacyOptionsAvailable()) return;
    ConsentForm* form = ConsentForm::instance.get();
    if (!form) {
        Log::Error("PrivacyOptions: no consent form is loaded");
        return;
    }
    Ref<AdsInappManager> self(this);
    form->Ask([self] {
        AdsInappManager* m = self.get();
        if (!m) return;
        // Before the networks start (the form was still pending), starting them takes the answer in.
        if (m->networksStarted_)
            m->ApplyPrivacy();
        else
            m->StartWhenAllowed();
    });
}

}  // namespace vel::game
