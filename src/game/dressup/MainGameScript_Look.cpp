// What the history, the saved outfits and the look codes ask of the dress-up scene besides its look
// (the wardrobe's CurrentLook and WearLook): the catalogue's sizes, whether an item may be worn here,
// and the look as `print object` shows it. Each walks the category table.

#include <string>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/LookAccess.h"
#include "game/dressup/MainGameScript.h"
#include "platform/core/StateReport.h"

namespace vel::game {

std::vector<int> CatalogueSizes(const MainGameScript& game) {
    std::vector<int> sizes;
    for (const CategoryParts& parts : game.categories) sizes.push_back(static_cast<int>(parts.items.size()));
    return sizes;
}

bool Wearable(const MainGameScript& game, size_t category, int index) {
    if (category >= game.categories.size()) return false;
    const CategoryParts& parts = game.categories[category];
    if (index < 0 || static_cast<size_t>(index) >= parts.items.size() ||
        !parts.items[static_cast<size_t>(index)])
        return false;
    // The item's own button knows its lock under this scene; where the catalogue made no buttons (the
    // guided first contest, the make-up shades) every item is free to wear.
    SceneObject* button = parts.buttons ? parts.buttons->GetChild(static_cast<size_t>(index)) : nullptr;
    const auto* lock = button ? button->GetComponent<ItemButtonScript>() : nullptr;
    return !lock || lock->IsUnlocked();
}

void InspectLook(const Look& look, StateReport& out) {
    std::vector<double> items, picked, whole, strength;
    for (const Look::Piece& piece : look.pieces) {
        items.push_back(piece.item);
        picked.push_back(piece.picked ? 1 : 0);
        whole.push_back(piece.whole ? 1 : 0);
        strength.push_back(piece.strength);
    }
    out.Set("look.items", items);
    out.Set("look.picked", picked);
    out.Set("look.whole", whole);
    out.Set("look.strength", strength);
}

}  // namespace vel::game
