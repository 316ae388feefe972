#pragma once

#include <string>

#include "platform/ads/Privacy.h"

namespace vel::game {

// The player's answers that decide what ad requests carry, kept in the store and read on every start:
// the consent form's answer with its date, and (in a mixed-audience build) the age group.
enum class ConsentAnswer { None = 0, Consent = 1, NoConsent = 2 };
enum class AgeGroup { Unknown = 0, UnderThirteen = 1, ThirteenOrOlder = 2 };

// The youngest age that is not a child's as ad requests treat it.
inline constexpr int kAdultAdAge = 13;

ConsentAnswer StoredConsent();
// The date the answer was given, "YYYY-MM-DD" in UTC; empty when there is none.
std::string StoredConsentDate();
// Keeps the answer with today's date.
void StoreConsent(ConsentAnswer answer);

AgeGroup StoredAgeGroup();
void StoreAgeGroup(AgeGroup group);

// Whether the build asks the player's age (a mixed audience) and has no answer yet.
bool AgeQuestionPending();
// Whether ad requests treat the player as a child: a children's build, or a mixed one and under 13.
bool PlayerIsChild();
// Whether the consent form is for this player (never for a child, whose ads are never personalised).
bool ConsentFormApplies();
// Whether the form must be answered before the first ad request: the consent service asks for it in the
// player's region and nothing is stored yet.
bool ConsentFormPending();
// Whether app-open ads may be requested: never in a build whose audience includes children.
bool AppOpenAdsAllowed();

// What every ad request carries now.
ads::RequestPrivacy CurrentRequestPrivacy();

}  // namespace vel::game
