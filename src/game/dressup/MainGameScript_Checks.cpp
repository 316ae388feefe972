// What the dress-up scene must give its central component beyond its required fields (marked in
// Describe), reported by the content check.

#include <set>
#include <string>
#include <string_view>

#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/dressup/RESETScroll.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
using M = MainGameScript;

// Checks the scene's content before the code relies on it: items, icons, content panels, unlock
// names, avatars and the camera. The helpers each take one part of a category and return at once
// when it is null, and the check over the category table calls them row by row. A finding is added
// to the report and the walk goes on, so one run can list several faults.
void CheckItems(ContentCheck& r, std::string_view category, const SceneObject* container) {
    if (!container) return;
    for (const auto& item : container->children()) {
        if (!item->GetComponent<SpriteRenderer>())
            r.Fail(std::string(category) + " item \"" + item->name + "\" needs a SpriteRenderer");
        if (!item->GetComponent<ItemScoreScript>())
            r.Fail(std::string(category) + " item \"" + item->name + "\" needs an ItemScoreScript");
    }
}

// Icons and items are matched by position, so too few icons is a failure while spare ones are
// accepted.
void CheckIcons(ContentCheck& r, std::string_view iconsName, const SceneObject* icons,
                const SceneObject* items) {
    if (!icons || !items) return;
    if (icons->childCount() < items->childCount()) {
        r.Fail(std::string(iconsName) + " has " + std::to_string(icons->childCount()) + " icons for " +
               std::to_string(items->childCount()) + " items");
    }
    // Stops at the shorter of the two lists: with 5 icons for 7 items the count fails once above,
    // then icons 0 to 4 are still examined.
    for (size_t i = 0; i < icons->childCount() && i < items->childCount(); ++i) {
        if (!icons->GetChild(i)->GetComponent<SpriteRenderer>())
            r.Fail(std::string(iconsName) + " icon \"" + icons->GetChild(i)->name +
                   "\" needs a SpriteRenderer");
    }
}

// The RESETScroll and the Scrollbar must sit on the same object, so the second is looked for only
// once the first is found.
void CheckContentPanel(ContentCheck& r, std::string_view name, SceneObject* panel) {
    if (!panel) return;
    RESETScroll* reset = M::ScrollResetOf(panel);
    if (!reset)
        r.Fail(std::string(name) + " needs a RESETScroll on its child path 0, 0, 1");
    else if (!reset->GetComponent<Scrollbar>())
        r.Fail(std::string(name) + " needs a Scrollbar on its child path 0, 0, 1");
}
}  // namespace

void MainGameScript::DescribeChecks(Schema<MainGameScript>& s) {
    s.Check([](const M& c, ContentCheck& r) {
        const std::span<const WardrobeCategory> table = WardrobeCategories();
        // The container's name starts every item's unlock key: two lists with one name would share keys.
        std::set<std::string> names;
        // One index serves both lists, which relies on the component's categories having an entry
        // for each table row, in the same order.
        for (size_t i = 0; i < table.size(); ++i) {
            const WardrobeCategory& row = table[i];
            const CategoryParts& parts = c.categories[i];
            const std::string buttons(row.buttons);
            CheckItems(r, row.container, parts.container.get());
            CheckContentPanel(r, row.content, parts.content.get());
            if (!row.icons.empty()) CheckIcons(r, row.icons, parts.icons.get(), parts.container.get());
            // Only rows with the Glow rule need this child, and an unset effect is passed over
            // here.
            if (row.rule == PickRule::Glow && parts.effects[0] &&
                parts.effects[0]->object()->childCount() == 0)
                r.Fail(std::string(row.effects[0]) + " needs a first child: the glow some bracelets show");
            const SceneObject* list = parts.buttons.get();
            if (!list) continue;  // reported as a required field
            if (list->name.empty()) {
                // An empty name is never put in the set, so two unnamed lists give two of these
                // failures and no sharing failure.
                r.Fail(buttons + " needs a name: it starts its items' unlock keys");
            } else if (!names.insert(list->name).second) {
                // The insert fails on a name already seen, so the later of two lists with one name
                // is the one reported.
                r.Fail(buttons + " shares the name \"" + list->name +
                       "\" with another buttons container, so their items would share unlock keys");
            }
        }
    });

    s.Check([](const M& c, ContentCheck& r) {
        if (c.avatars.size() < 6)
            r.Fail("avatars has " + std::to_string(c.avatars.size()) + " pictures; the six avatars need six");
        // Runs even when the count above fails, so a short list with an unset entry gets both
        // messages.
        for (size_t i = 0; i < c.avatars.size(); ++i) {
            if (!c.avatars[i]) r.Fail("avatars[" + std::to_string(i) + "] is not set");
        }
    });

    s.Check([](const M& c, ContentCheck& r) {
        if (c.mainCamera && !c.mainCamera->GetComponent<Camera>()) r.Fail("mainCamera needs a Camera");
    });
}

}  // namespace vel::game
