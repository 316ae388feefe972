/*
 * Keeps the consent answer and the age group in the preferences and derives from them, with the
 * build's audience and the region, what may be asked and what each ad request carries. The two
 * Pending functions say which question is still open, and CurrentRequestPrivacy folds the answers
 * into one value. That value is a snapshot, so it has to be taken again after an answer changes.
 */
#include "game/ads/PrivacyChoices.h"

#include <chrono>
#include <cstdio>

#include "game/services/PrefKeys.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

namespace {
std::string TodayUtc() {
    using namespace std::chrono;
    // Cut to whole days of the system clock, so the date does not depend on the player's time
    // zone.
    const year_month_day d{floor<days>(system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return text;
}
}  // namespace

ConsentAnswer StoredConsent() {
    switch (PlayerPrefs::GetInt(PrefKeys::AdConsent)) {
        case 1:
            return ConsentAnswer::Consent;
        case 2:
            return ConsentAnswer::NoConsent;
        default:
            // Nothing stored, or a value no version wrote: asked again.
            return ConsentAnswer::None;
    }
}

std::string StoredConsentDate() {
    return StoredConsent() == ConsentAnswer::None ? std::string()
                                                  : PlayerPrefs::GetString(PrefKeys::AdConsentDate);
}

void StoreConsent(ConsentAnswer answer) {
    // The enum's number is what gets stored, so Consent must stay 1 and NoConsent 2 to match the
    // switch in StoredConsent. Renumbering would change the meaning of answers already saved.
    PlayerPrefs::SetInt(PrefKeys::AdConsent, static_cast<int>(answer));
    PlayerPrefs::SetString(PrefKeys::AdConsentDate, TodayUtc());
}

AgeGroup StoredAgeGroup() {
    switch (PlayerPrefs::GetInt(PrefKeys::AgeGroup)) {
        case 1:
            return AgeGroup::UnderThirteen;
        case 2:
            return AgeGroup::ThirteenOrOlder;
        default:
            return AgeGroup::Unknown;
    }
}

void StoreAgeGroup(AgeGroup group) {
    // Bound to the cases 1 and 2 in StoredAgeGroup in the same way.
    PlayerPrefs::SetInt(PrefKeys::AgeGroup, static_cast<int>(group));
}

bool AgeQuestionPending() {
    return ads::Privacy::CurrentAudience() == ads::Audience::Mixed && StoredAgeGroup() == AgeGroup::Unknown;
}

bool PlayerIsChild() {
    switch (ads::Privacy::CurrentAudience()) {
        case ads::Audience::Children:
            return true;
        case ads::Audience::Mixed:
            // Until the age is known, nothing is requested at all.
            return StoredAgeGroup() != AgeGroup::ThirteenOrOlder;
        case ads::Audience::General:
            break;
    }
    return false;
}

bool ConsentFormApplies() {
    // A player treated as a child never gets the form; CurrentRequestPrivacy turns personalising
    // off for her whatever is stored.
    return !PlayerIsChild();
}

bool ConsentFormPending() {
    return ConsentFormApplies() && ads::Privacy::ConsentFormRequired() &&
           StoredConsent() == ConsentAnswer::None;
}

bool AppOpenAdsAllowed() {
    // Goes by the build's audience alone: in a mixed build an older player gets none either.
    return ads::Privacy::CurrentAudience() == ads::Audience::General;
}

ads::RequestPrivacy CurrentRequestPrivacy() {
    ads::RequestPrivacy p;
    const bool child = PlayerIsChild();
    // Where the region asks for consent only a yes personalises; elsewhere only a no stops it.
    const ConsentAnswer answer = StoredConsent();
    // With no answer stored and no child, this gives false where the form is required and true
    // elsewhere.
    p.personalised = !child && (ads::Privacy::ConsentFormRequired() ? answer == ConsentAnswer::Consent
                                                                    : answer != ConsentAnswer::NoConsent);
    p.childDirected = child;
    // The cap follows the audience, not the player: in a mixed build a player of 13 or older has
    // childDirected false and still gets rating G.
    if (ads::Privacy::CurrentAudience() != ads::Audience::General) p.maxRating = ads::ContentRating::G;
    return p;
}

}  // namespace vel::game
