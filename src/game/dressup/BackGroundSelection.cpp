/*
 * Switches between four backdrops by activating the one at the chosen position and deactivating
 * the others.
 */
#include "game/dressup/BackGroundSelection.h"

#include <string>

namespace vel::game {

void BackGroundSelection::Describe(Schema<BackGroundSelection>& s) {
    s.Field("bG", &BackGroundSelection::bG)
        .Op("Party", &BackGroundSelection::Party)
        .Op("WhiteGlass", &BackGroundSelection::WhiteGlass)
        .Op("FlowerTop", &BackGroundSelection::FlowerTop)
        .Op("FlowerSide", &BackGroundSelection::FlowerSide)
        .Check([](const BackGroundSelection& c, ContentCheck& r) {
            // The operations pick a backdrop by fixed position, 0 to 3, so both the count and the
            // order of the list matter.
            if (c.bG.size() != 4)
                r.Fail("bG needs the four backdrops Party, WhiteGlass, FlowerTop, FlowerSide");
            for (size_t i = 0; i < c.bG.size(); ++i) {
                if (c.bG[i] == nullptr) r.Fail("bG[" + std::to_string(i) + "] is not set");
            }
        });
}
VEL_REGISTER(BackGroundSelection);

// Unset entries are skipped, and entries past the fourth are left untouched.
void BackGroundSelection::Select(size_t shown) {
    for (size_t i = 0; i < bG.size() && i < 4; ++i) {
        if (bG[i]) bG[i]->SetActive(i == shown);
    }
}

}  // namespace vel::game
