#pragma once

#include <cstddef>
#include <vector>

#include "game/dressup/Look.h"

namespace vel {
class StateReport;
}

namespace vel::game {

class MainGameScript;

// What the look's history, the outfits and the codes need to know of the dress-up scene besides the
// look itself (CurrentLook and WearLook), walking the category table (MainGameScript_Look.cpp).

// The number of items of each category of the table in the scene's catalogue (0 for a category
// without items).
std::vector<int> CatalogueSizes(const MainGameScript& game);
// Whether item `index` of the table's category `category` may be worn in this scene now: it exists,
// and it is not locked here (an item locked in the catalogue needs its unlock under this scene's name).
bool Wearable(const MainGameScript& game, size_t category, int index);
// The look as `print object` shows it, one entry per category of the table: "look.items",
// "look.picked", "look.whole" and "look.strength".
void InspectLook(const Look& look, StateReport& out);

}  // namespace vel::game
