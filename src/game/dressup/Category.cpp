/*
 * Holds the wardrobe's constant table and derives the contest's counting sequence from it. Callers
 * take the whole table as a span and use a row's position as its identity: the same position
 * indexes the scene's CategoryParts and matches CategoryId. CountOrder turns a table into
 * positions sorted by countOrder, so the contest can count in a different sequence from the one
 * the panels are walked in. Nothing here changes at run time.
 */
#include "game/dressup/Category.h"

#include <algorithm>

namespace vel::game {

namespace {
// The spellings are the scene file's: its fields and operations keep the names authors know.
constexpr WardrobeCategory kWardrobe[] = {
    {.container = "dresses",
     .items = "dressesArray",
     .content = "dressesContent",
     .buttons = "dressesButtonsParent",
     .pick = "PickDress",
     .effects = {"dressParticles"},
     .scoring = Scoring::Always,
     .countOrder = 4},
    {.container = "hair",
     .items = "hairArray",
     .content = "hairContent",
     .buttons = "hairButtonsParent",
     .pick = "PickHair",
     .effects = {"hairParticles"},
     .scoring = Scoring::Always,
     .countOrder = 5},
    {.container = "shoes",
     .items = "shoesArray",
     .content = "shoesContent",
     .buttons = "shoesButtonsParent",
     .icons = "EarringsCustomButtonIcons",
     .pick = "PickShoes",
     .effects = {"shoesParticles", "shoesParticles2"},
     .mark = "shoesChanged",
     .scoring = Scoring::WhenPicked,
     .countOrder = 1},
    // No items of their own: a bracelet button plays the effect, and the scene's bindings do the rest.
    // Its list stays open when another one opens.
    {.content = "braceletsContent",
     .pick = "PickBracelets",
     .effects = {"braceletsParticles"},
     .rule = PickRule::Glow,
     .closedByOtherList = false},
    {.container = "headbands",
     .items = "headbandsArray",
     .content = "headbandsContent",
     .buttons = "headbandsButtonsParent",
     .pick = "PickHeadbands",
     .effects = {"headbandsParticles"},
     .mark = "headbandsChanged",
     .scoring = Scoring::WhenPicked,
     .countOrder = 8},
    {.container = "necklaces",
     .items = "necklacesArray",
     .content = "necklacesContent",
     .buttons = "necklacesButtonsParent",
     .pick = "PickNecklaces",
     .effects = {"necklaceParticles"},
     .mark = "necklacesChanged",
     .scoring = Scoring::WhenPicked,
     .countOrder = 6},
    {.container = "bags",
     .items = "bagsArray",
     .content = "bagsContent",
     .buttons = "bagsButtonsParent",
     .pick = "PickBags",
     .effects = {"bagsParticles"},
     .mark = "bagsChanged",
     .scoring = Scoring::WhenPicked,
     .countOrder = 9,
     .effectAtItem = true},
    {.container = "blushes",
     .items = "blushesArray",
     .content = "blushesContent",
     .pick = "PickBlushes",
     .effects = {"blushParticle"},
     .mark = "blushesChanged",
     .mode = Mode::Makeup,
     .scoring = Scoring::WhenPicked,
     .countOrder = 7,
     .startsInvisible = true},
    // The eye colour has item buttons like a dress-up category, but its list sits with the make-up.
    {.container = "eyeballs",
     .items = "eyeballsArray",
     .content = "eyeballsContent",
     .buttons = "eyeballsButtonsParent",
     .icons = "eyeballCustomButtonIcons",
     .pick = "PickEyeballs",
     .effects = {"eyeballParticle"},
     .mode = Mode::Makeup,
     .scoring = Scoring::Always,
     .countOrder = 3},
    {.container = "eyelashes",
     .items = "eyelashesArray",
     .content = "eyelashesContent",
     .pick = "PickEyelashes",
     .effects = {"eyelashesParticle"},
     .mark = "eyelashesChanged",
     .mode = Mode::Makeup,
     .scoring = Scoring::WhenPicked,
     .countOrder = 2},
    // Counted first, picked or not.
    {.container = "eyebrows",
     .items = "eyebrowsArray",
     .content = "eyebrowsContent",
     .pick = "PickBrows",
     .effects = {"eyeShadesParticle"},
     .mark = "eyebrowsChanged",
     .mode = Mode::Makeup,
     .scoring = Scoring::Always,
     .countOrder = 0},
    {.container = "lipsticks",
     .items = "lipsticksArray",
     .content = "lipsticksContent",
     .pick = "PickLipsticks",
     .effects = {"lipstickParticle"},
     .mark = "lipsticksChanged",
     .mode = Mode::Makeup,
     .scoring = Scoring::WhenPicked,
     .countOrder = 10},
};
// Lipsticks is the last enumerator with value 11, so the table must have 12 rows, and adding a row
// or an enumerator alone stops the build. Only the number is compared: keep the order by hand,
// since the contest reads the dresses through CategoryId::Dresses as a plain index.
static_assert(std::size(kWardrobe) == static_cast<size_t>(CategoryId::Lipsticks) + 1,
              "every category of CategoryId has its row, in the same order");
}  // namespace

// The span views the constant array itself, which lives as long as the program, so callers may
// keep it without copying the rows.
std::span<const WardrobeCategory> WardrobeCategories() {
    return kWardrobe;
}

// Returns positions rather than rows, so the caller can index both the table and the scene's parts
// with one number. For the game's table the result is 10, 2, 9, 8, 0, 1, 5, 7, 4, 6, 11: eyebrows
// first, lipsticks last. An empty table gives an empty list.
std::vector<size_t> CountOrder(std::span<const WardrobeCategory> table) {
    std::vector<size_t> order;
    for (size_t i = 0; i < table.size(); ++i) {
        // The bracelets' row keeps the default -1 and drops out here, leaving 11 of the 12 rows.
        if (table[i].countOrder >= 0) order.push_back(i);
    }
    // Stable, so rows that share a countOrder would keep their table order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return table[a].countOrder < table[b].countOrder; });
    return order;
}

}  // namespace vel::game
