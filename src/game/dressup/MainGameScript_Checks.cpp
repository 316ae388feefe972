// What the dress-up scene must give its central component beyond its required fields (marked in
// Describe), reported by the content check.

#include <set>
#include <string>
#include <utility>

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

// Tests the direct children only, the same objects InitializeData lists as items. An item lacking
// both components gets two failures, and an empty container passes. A null container is skipped
// here because its field is marked required.
void CheckItems(ContentCheck& r, const char* category, const SceneObject* container) {
    if (!container) return;
    for (const auto& item : container->children()) {
        // Most dress-up buttons copy their picture from this renderer. Shoes and eyeballs take
        // theirs from an icon, but their items are held to the same rule.
        if (!item->GetComponent<SpriteRenderer>())
            r.Fail(std::string(category) + " item \"" + item->name + "\" needs a SpriteRenderer");
        // MakeItemButton reads the locked flag from this component and treats an item without it
        // as unlocked, so a missing one would not show up as an error in play.
        if (!item->GetComponent<ItemScoreScript>())
            r.Fail(std::string(category) + " item \"" + item->name + "\" needs an ItemScoreScript");
    }
}

// Icons pair with items by position: button i takes the sprite and tint of icon i.
void CheckIcons(ContentCheck& r, const char* iconsName, const SceneObject* icons, const SceneObject* items) {
    if (!icons || !items) return;
    // Too few icons is a failure, spare ones are accepted. With 5 icons for 7 items, items 5 and 6
    // have none; 9 icons for 7 items pass.
    if (icons->childCount() < items->childCount()) {
        r.Fail(std::string(iconsName) + " has " + std::to_string(icons->childCount()) + " icons for " +
               std::to_string(items->childCount()) + " items");
    }
    // Stops at the end of the shorter list, so neither a missing icon nor a spare one is looked
    // up.
    for (size_t i = 0; i < icons->childCount() && i < items->childCount(); ++i) {
        if (!icons->GetChild(i)->GetComponent<SpriteRenderer>())
            r.Fail(std::string(iconsName) + " icon \"" + icons->GetChild(i)->name +
                   "\" needs a SpriteRenderer");
    }
}

// Reports at most one failure per panel: the Scrollbar is looked for only once the RESETScroll is
// found, since it must sit on the same object.
void CheckContentPanel(ContentCheck& r, const char* name, SceneObject* panel) {
    if (!panel) return;
    RESETScroll* reset = M::ScrollResetOf(panel);
    if (!reset)
        r.Fail(std::string(name) + " needs a RESETScroll on its child path 0, 0, 1");
    else if (!reset->GetComponent<Scrollbar>())
        r.Fail(std::string(name) + " needs a Scrollbar on its child path 0, 0, 1");
}
}  // namespace

// Registers five independent checks. Their lambdas capture nothing and read the component handed
// to them, and each goes on after a failure so that one run can report several.
void MainGameScript::DescribeChecks(Schema<MainGameScript>& s) {
    s.Check([](const M& c, ContentCheck& r) {
        // The eleven containers that BuildCatalogue and CollectMakeup read, each beside the field
        // name used in its messages. A new category needs a row here too.
        const std::pair<const char*, const SceneObject*> containers[] = {
            {"dresses", c.dresses.get()},     {"hair", c.hair.get()},
            {"shoes", c.shoes.get()},         {"bags", c.bags.get()},
            {"eyeballs", c.eyeballs.get()},   {"headbands", c.headbands.get()},
            {"necklaces", c.necklaces.get()}, {"blushes", c.blushes.get()},
            {"eyelashes", c.eyelashes.get()}, {"eyebrows", c.eyebrows.get()},
            {"lipsticks", c.lipsticks.get()},
        };
        for (const auto& [name, container] : containers) CheckItems(r, name, container);
    });

    s.Check([](const M& c, ContentCheck& r) {
        const std::pair<const char*, const SceneObject*> lists[] = {
            {"dressesButtonsParent", c.dressesButtonsParent.get()},
            {"hairButtonsParent", c.hairButtonsParent.get()},
            {"shoesButtonsParent", c.shoesButtonsParent.get()},
            {"bagsButtonsParent", c.bagsButtonsParent.get()},
            {"eyeballsButtonsParent", c.eyeballsButtonsParent.get()},
            {"headbandsButtonsParent", c.headbandsButtonsParent.get()},
            {"necklacesButtonsParent", c.necklacesButtonsParent.get()},
        };
        // The container's name starts every item's unlock key: two lists with one name would share keys.
        std::set<std::string> names;
        // An empty name is tested first, so two unnamed lists are each reported as nameless, not
        // as sharing. A repeated name is reported against the later field: if hair and shoes both
        // used "List", item 0 of each would get the objectName "List0".
        for (const auto& [field, list] : lists) {
            if (!list) continue;  // reported as a required field
            if (list->name.empty()) {
                r.Fail(std::string(field) + " needs a name: it starts its items' unlock keys");
            } else if (!names.insert(list->name).second) {
                r.Fail(std::string(field) + " shares the name \"" + list->name +
                       "\" with another buttons container, so their items would share unlock keys");
            }
        }
        // Only shoes and eyeballs are built from separate icons, and the earrings icons are the
        // ones the shoe buttons use.
        CheckIcons(r, "EarringsCustomButtonIcons", c.EarringsCustomButtonIcons.get(), c.shoes.get());
        CheckIcons(r, "eyeballCustomButtonIcons", c.eyeballCustomButtonIcons.get(), c.eyeballs.get());
    });

    s.Check([](const M& c, ContentCheck& r) {
        if (c.avatars.size() < 6)
            r.Fail("avatars has " + std::to_string(c.avatars.size()) + " pictures; the six avatars need six");
        // ShowContestHeader tests only that an index lies inside the list, so an unset entry would
        // be handed to the image as its sprite. The reported index counts from zero.
        for (size_t i = 0; i < c.avatars.size(); ++i) {
            if (!c.avatars[i]) r.Fail("avatars[" + std::to_string(i) + "] is not set");
        }
    });

    s.Check([](const M& c, ContentCheck& r) {
        if (c.mainCamera && !c.mainCamera->GetComponent<Camera>()) r.Fail("mainCamera needs a Camera");
        const std::pair<const char*, SceneObject*> panels[] = {
            {"dressesContent", c.dressesContent.get()},     {"hairContent", c.hairContent.get()},
            {"shoesContent", c.shoesContent.get()},         {"braceletsContent", c.braceletsContent.get()},
            {"headbandsContent", c.headbandsContent.get()}, {"necklacesContent", c.necklacesContent.get()},
            {"bagsContent", c.bagsContent.get()},           {"blushesContent", c.blushesContent.get()},
            {"eyeballsContent", c.eyeballsContent.get()},   {"eyelashesContent", c.eyelashesContent.get()},
            {"eyebrowsContent", c.eyebrowsContent.get()},   {"lipsticksContent", c.lipsticksContent.get()},
        };
        // An unset panel is passed over by the helper, which leaves it to its required mark.
        for (const auto& [name, panel] : panels) CheckContentPanel(r, name, panel);
    });

    s.Check([](const M& c, ContentCheck& r) {
        if (c.braceletsParticles && c.braceletsParticles->object()->childCount() == 0)
            r.Fail("braceletsParticles needs a first child: the glow some bracelets show");
    });
}

}  // namespace vel::game
