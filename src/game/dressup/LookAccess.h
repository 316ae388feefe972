#pragma once

#include <array>

#include "game/dressup/Look.h"

namespace vel {
class StateReport;
}

namespace vel::game {

class MainGameScript;

// What the look's history, the outfits and the codes need to know of the dress-up scene besides the
// look itself (MainGameScript_Look.cpp, beside CurrentLook and WearLook).

// The number of items of each category in the scene's catalogue.
std::array<int, kLookCategories> CatalogueSizes(const MainGameScript& game);
// Whether item `index` of a category may be worn in this scene now: it exists, and it is not locked
// here (an item locked in the catalogue needs its unlock under this scene's name).
bool Wearable(const MainGameScript& game, LookCategory category, int index);
// The look as `print object` shows it: "look.items", "look.picked", "look.whole", "look.blush".
void InspectLook(const Look& look, StateReport& out);

}  // namespace vel::game
