/*
 * At scene creation, reads the stored first-time flag once and switches two object lists in
 * opposition: 0 activates `firstContest` and deactivates `laterContests`, and any other value does
 * the reverse.
 */
#include "game/dressup/FirstContestSwitch.h"

#include "game/services/PrefKeys.h"
#include "platform/prefs/Prefs.h"

namespace vel::game {

void FirstContestSwitch::Describe(Schema<FirstContestSwitch>& s) {
    s.Field("firstContest", &FirstContestSwitch::firstContest)
        .Field("laterContests", &FirstContestSwitch::laterContests);
}
VEL_REGISTER(FirstContestSwitch);

void FirstContestSwitch::OnCreate() {
    const bool first = PlayerPrefs::GetInt(PrefKeys::FirstTime) == 0;
    for (const auto& o : firstContest) {
        if (o) o->SetActive(first);
    }
    for (const auto& o : laterContests) {
        if (o) o->SetActive(!first);
    }
}

}  // namespace vel::game
