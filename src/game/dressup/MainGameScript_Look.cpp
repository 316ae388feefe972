// The look on the character as one value: which item of each category is shown, the marks the score
// count reads, and the make-up as applied. The history, the saved outfits and the look codes reach the
// dress-up scene only through CurrentLook and WearLook.

#include <string>
#include <vector>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/LookAccess.h"
#include "game/dressup/MainGameScript.h"
#include "platform/core/StateReport.h"
#include "platform/render/SpriteRenderer.h"

namespace vel::game {

namespace {
using M = MainGameScript;

struct CategoryFields {
    const char* name;
    std::vector<Ref<SceneObject>> M::*items;
    bool M::*mark;                 // null: the category always counts
    Ref<SceneObject> M::*buttons;  // null: no item buttons (make-up)
};

// In the order of LookCategory.
constexpr CategoryFields kCategories[kLookCategories] = {
    {"dresses", &M::dressesArray, nullptr, &M::dressesButtonsParent},
    {"hair", &M::hairArray, nullptr, &M::hairButtonsParent},
    {"shoes", &M::shoesArray, &M::shoesChanged, &M::shoesButtonsParent},
    {"bags", &M::bagsArray, &M::bagsChanged, &M::bagsButtonsParent},
    {"eyeballs", &M::eyeballsArray, nullptr, &M::eyeballsButtonsParent},
    {"headbands", &M::headbandsArray, &M::headbandsChanged, &M::headbandsButtonsParent},
    {"necklaces", &M::necklacesArray, &M::necklacesChanged, &M::necklacesButtonsParent},
    {"blushes", &M::blushesArray, &M::blushesChanged, nullptr},
    {"eyelashes", &M::eyelashesArray, &M::eyelashesChanged, nullptr},
    {"eyebrows", &M::eyebrowsArray, &M::eyebrowsChanged, nullptr},
    {"lipsticks", &M::lipsticksArray, &M::lipsticksChanged, nullptr},
};

constexpr size_t kBlush = static_cast<size_t>(LookCategory::Blushes);

SpriteRenderer* LookOf(const Ref<SceneObject>& item) {
    return item ? item->GetComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

const char* LookCategoryName(size_t category) {
    return category < kLookCategories ? kCategories[category].name : "?";
}

Look MainGameScript::CurrentLook() const {
    Look look;
    for (size_t c = 0; c < kLookCategories; ++c) {
        const CategoryFields& f = kCategories[c];
        const auto& items = this->*f.items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i] || !items[i]->activeSelf()) continue;
            look.items[c] = static_cast<int>(i);
            if (c >= kFirstMakeup) {
                const SpriteRenderer* sprite = LookOf(items[i]);
                look.whole[c] = sprite && sprite->maskInteraction == SpriteMaskInteraction::None;
                if (c == kBlush) look.blush = sprite ? sprite->color.a : 0;
            }
            break;
        }
        if (f.mark) look.picked[c] = this->*f.mark;
    }
    return look;
}

void MainGameScript::WearLook(const Look& look) {
    for (size_t c = 0; c < kLookCategories; ++c) {
        const CategoryFields& f = kCategories[c];
        const auto& items = this->*f.items;
        const int worn = look.items[c];
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            const bool shown = static_cast<int>(i) == worn;
            items[i]->SetActive(shown);
            if (!shown || c < kFirstMakeup) continue;
            SpriteRenderer* sprite = LookOf(items[i]);
            if (!sprite) continue;
            if (c == kBlush)
                sprite->color.a = look.blush;
            else
                sprite->maskInteraction =
                    look.whole[c] ? SpriteMaskInteraction::None : SpriteMaskInteraction::VisibleInsideMask;
        }
        if (f.mark) this->*f.mark = look.picked[c];
    }
}

std::array<int, kLookCategories> CatalogueSizes(const MainGameScript& game) {
    std::array<int, kLookCategories> sizes{};
    for (size_t c = 0; c < kLookCategories; ++c)
        sizes[c] = static_cast<int>((game.*kCategories[c].items).size());
    return sizes;
}

bool Wearable(const MainGameScript& game, LookCategory category, int index) {
    const CategoryFields& f = kCategories[static_cast<size_t>(category)];
    const auto& items = game.*f.items;
    if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[static_cast<size_t>(index)])
        return false;
    // The item's own button knows its lock under this scene; where the catalogue made no buttons (the
    // guided first contest, the make-up kinds) every item is free to wear.
    SceneObject* buttons = f.buttons ? (game.*f.buttons).get() : nullptr;
    SceneObject* button = buttons ? buttons->GetChild(static_cast<size_t>(index)) : nullptr;
    const auto* lock = button ? button->GetComponent<ItemButtonScript>() : nullptr;
    return !lock || lock->IsUnlocked();
}

void InspectLook(const Look& look, StateReport& out) {
    std::vector<double> items, picked, whole;
    for (size_t c = 0; c < kLookCategories; ++c) {
        items.push_back(look.items[c]);
        picked.push_back(look.picked[c] ? 1 : 0);
        whole.push_back(look.whole[c] ? 1 : 0);
    }
    out.Set("look.items", items);
    out.Set("look.picked", picked);
    out.Set("look.whole", whole);
    out.Set("look.blush", static_cast<double>(look.blush));
}

}  // namespace vel::game
