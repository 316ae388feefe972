#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "game/dressup/Category.h"
#include "game/dressup/Look.h"
#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace vel::game {

class ItemButtonScript;

// The wardrobe over a category table: it reads each category's items from its container, makes the
// item buttons, carries out picks by each category's rule, and reads and puts on a whole look. It
// holds no scene objects of its own: the parts are the scene's, kept by the dress-up scene's central
// component (or a test's rig) in the table's order.
class Wardrobe {
  public:
    Wardrobe(std::span<const WardrobeCategory> table, std::vector<CategoryParts>& parts);

    // How item buttons are made: from `buttonTemplate`, the locked ones tinted; a button's press
    // calls `onPick` with its category's position and the item's index.
    struct Buttons {
        std::shared_ptr<TemplateAsset> buttonTemplate;
        Color lockedColor;
        std::function<void(size_t category, int index)> onPick;
    };

    // Reads the items of the categories that have item buttons and makes their buttons.
    void BuildButtonedCategories(const Buttons& buttons);
    // Reads the items of the categories without item buttons (the make-up shades).
    void CollectUnbuttoned();

    // A pick of item `index` in category `category`, by the category's rule: the pick sound, the item
    // worn (the others hidden), the mark, the effects, and the category's buy panels closed.
    void Pick(size_t category, int index);

    Look CurrentLook() const;
    // The same into `look`, reusing its storage (the look's history reads it every frame).
    void ReadLook(Look& look) const;
    // Puts `look` on at once (no sound, no effect); false, and nothing changes, when it does not fit the
    // table (another count of categories, or an item the category does not have).
    bool WearLook(const Look& look);

  private:
    SceneObject* Wear(size_t category, int index);
    void CloseBuyPanels(const CategoryParts& parts);
    ItemButtonScript* MakeButton(const Buttons& buttons, size_t category, int index);

    std::span<const WardrobeCategory> table_;
    std::vector<CategoryParts>& parts_;
};

// The bracelets whose effect shows its glow (the effect's first child) when picked.
bool BraceletGlows(int index);

}  // namespace vel::game
