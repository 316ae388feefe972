#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace vel {
class ParticleEffect;
class SceneObject;
}  // namespace vel

namespace vel::game {

// The mode a category belongs to as far as the back button goes: its list open, back returns to the
// categories of that mode.
enum class Mode { Dressup, Makeup };

// What a pick in the category does: wear one item (and hide the others), or only play the category's
// effect with its glow (the bracelets, which have no items of their own).
enum class PickRule { Wear, Glow };

// How the contest counts a category that it counts at all: always, or once the player picked in it.
enum class Scoring { Always, WhenPicked };

// One wardrobe category: the names its parts have in the scene file and the rules the dress-up scene
// applies to it. Every piece of the scene (catalogue, navigation, picks, make-up, contest, checks, the
// look) walks the table, so a category is one row here and its content in the scene. An empty name
// means the category has no such part.
struct WardrobeCategory {
    std::string_view container;  // the item container; its children are the items, in index order
    std::string_view items;      // the items read from it, by index
    std::string_view content;    // the content panel that lists the category
    std::string_view buttons;    // where its item buttons are made; empty: the scene makes none
    std::string_view icons;      // one icon per item for its buttons; empty: the buttons show the item
    std::string_view pick;       // the pick operation, called with the item's index
    std::array<std::string_view, 2> effects;  // played on a pick, in order
    std::string_view mark;                    // the state report's name for "picked"; empty: not reported
    Mode mode = Mode::Dressup;
    PickRule rule = PickRule::Wear;
    Scoring scoring = Scoring::Always;
    int countOrder = -1;            // the place in the contest's count (0 first); -1 when never counted
    bool effectAtItem = false;      // the first effect moves to the worn item before it plays
    bool startsInvisible = false;   // a picked item starts transparent and is rubbed in (a blush)
    bool closedByOtherList = true;  // opening another list hides this one
};

// Whether a category has items to wear (the bracelets' row has none).
inline bool HasItems(const WardrobeCategory& c) {
    return !c.items.empty();
}
// Whether a category's items are shades a make-up tool puts on (no item buttons of their own): such a
// shade shows whole once tapped on, or only inside the strokes painted so far.
inline bool ToolApplied(const WardrobeCategory& c) {
    return HasItems(c) && c.buttons.empty();
}

// The game's own categories, in the order of the table (which is the order the content panels are
// walked). Code that means one category by name reads its row through this index.
enum class CategoryId : size_t {
    Dresses,
    Hair,
    Shoes,
    Bracelets,
    Headbands,
    Necklaces,
    Bags,
    Blushes,
    Eyeballs,
    Eyelashes,
    Eyebrows,
    Lipsticks,
};

// The game's category table.
std::span<const WardrobeCategory> WardrobeCategories();

// The scene's objects of one category, as the scene file sets them, and what the player did there.
struct CategoryParts {
    Ref<SceneObject> container, content, buttons, icons;
    std::vector<Ref<SceneObject>> items;  // filled when the scene is created
    std::array<Ref<ParticleEffect>, 2> effects;
    bool picked = false;  // the player picked in the category since the scene was made
};

// The categories of `table` in count order, as positions in the table.
std::vector<size_t> CountOrder(std::span<const WardrobeCategory> table);

}  // namespace vel::game
