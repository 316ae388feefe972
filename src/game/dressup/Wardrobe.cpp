// The wardrobe: items read from their containers, item buttons, picks by each category's rule, and
// the look as a whole.

#include "game/dressup/Wardrobe.h"

#include <string>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/services/AudioMangr.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
// Takes the direct children in order; a child's position becomes the item index that buttons,
// picks and looks use, so reordering a container renumbers its items.
std::vector<Ref<SceneObject>> ChildrenOf(SceneObject* parent) {
    std::vector<Ref<SceneObject>> items;
    if (!parent) return items;
    items.reserve(parent->childCount());
    for (size_t i = 0; i < parent->childCount(); ++i) items.emplace_back(parent->GetChild(i));
    return items;
}

// Gives null both for an unset item and for one without a sprite, so callers need a single test.
SpriteRenderer* LookOf(const Ref<SceneObject>& item) {
    return item ? item->GetComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

bool BraceletGlows(int index) {
    return index == 0 || index == 1 || index == 3 || index == 6 || index == 7 || index == 15;
}

// Resizes the caller's own vector to one entry per table row, so one index serves both table_ and
// parts_. The vector is held by reference and has to outlive the wardrobe.
Wardrobe::Wardrobe(std::span<const WardrobeCategory> table, std::vector<CategoryParts>& parts)
    : table_(table), parts_(parts) {
    parts_.resize(table_.size());
}

void Wardrobe::BuildButtonedCategories(const Buttons& buttons) {
    for (size_t c = 0; c < table_.size(); ++c) {
        if (table_[c].buttons.empty()) continue;
        CategoryParts& parts = parts_[c];
        // Filled before the buttons are made, because MakeButton looks up the item at the button's
        // index.
        parts.items = ChildrenOf(parts.container.get());
        for (size_t i = 0; i < parts.items.size(); ++i) {
            ItemButtonScript* button = MakeButton(buttons, c, static_cast<int>(i));
            if (!button || !button->contentImage) continue;
            // Without an icons container the item's own sprite is the button's picture; with one,
            // icon i supplies both picture and colour.
            if (table_[c].icons.empty()) {
                if (SpriteRenderer* look = LookOf(parts.items[i]))
                    button->contentImage->sprite = look->sprite;
                continue;
            }
            SceneObject* iconObject = parts.icons ? parts.icons->GetChild(i) : nullptr;
            if (auto* icon = iconObject ? iconObject->GetComponent<SpriteRenderer>() : nullptr) {
                button->contentImage->sprite = icon->sprite;
                button->contentImage->color = icon->color;
            }
        }
    }
}

// Uses the opposite test to BuildButtonedCategories, so each category's items are read by exactly
// one of the two.
void Wardrobe::CollectUnbuttoned() {
    for (size_t c = 0; c < table_.size(); ++c) {
        if (table_[c].buttons.empty()) parts_[c].items = ChildrenOf(parts_[c].container.get());
    }
}

ItemButtonScript* Wardrobe::MakeButton(const Buttons& buttons, size_t category, int index) {
    SceneObject* parent = parts_[category].buttons.get();
    if (!buttons.buttonTemplate || !parent) return nullptr;
    SceneObject* made = Engine::Current().Instantiate(*buttons.buttonTemplate, parent);
    auto* button = made ? made->GetComponent<ItemButtonScript>() : nullptr;
    if (!button) {
        Log::Error("MainGameScript: " + buttons.buttonTemplate->name + " gives no ItemButtonScript");
        return nullptr;
    }
    // The text form of the buttons container is its object name: authors give the containers distinct
    // names (the content check insists), and a name is the same on every run, which the stored unlock
    // keys need.
    button->objectName = parent->name + std::to_string(index);
    // Named after its item, so that scripts and debug prints can tell the buttons of a list apart.
    made->name = button->objectName;
    if (button->applyButton && buttons.onPick) {
        // The listener holds its own copies of the callback and both numbers, since it runs long
        // after the `buttons` reference of this call has ended.
        button->applyButton->onClick.AddListener(
            [onPick = buttons.onPick, category, index] { onPick(category, index); });
    }
    const Ref<SceneObject>& item = parts_[category].items[static_cast<size_t>(index)];
    auto* score = item ? item->GetComponent<ItemScoreScript>() : nullptr;
    // An item without an ItemScoreScript counts as unlocked.
    button->locked = score && score->locked;
    if (button->locked) {
        if (auto* background = made->GetComponent<UiImage>()) background->color = buttons.lockedColor;
    }
    return button;
}

SceneObject* Wardrobe::Wear(size_t category, int index) {
    const std::vector<Ref<SceneObject>>& items = parts_[category].items;
    // Checked before anything is hidden, so a bad index leaves the current item on.
    if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[static_cast<size_t>(index)]) {
        Log::Error("MainGameScript: no item " + std::to_string(index) + " to wear");
        return nullptr;
    }
    // Hiding all the items first leaves one active at most, which ReadLook counts on when it stops
    // at the first active item.
    for (const auto& item : items) {
        if (item) item->SetActive(false);
    }
    items[static_cast<size_t>(index)]->SetActive(true);
    return items[static_cast<size_t>(index)].get();
}

// Pairs buttons with items by position: button i is child i of the buttons container, and a child
// without the script is passed over.
void Wardrobe::CloseBuyPanels(const CategoryParts& parts) {
    if (!parts.buttons) return;
    for (size_t i = 0; i < parts.items.size(); ++i) {
        SceneObject* child = parts.buttons->GetChild(i);
        if (auto* button = child ? child->GetComponent<ItemButtonScript>() : nullptr)
            button->RemoveBuyPanel();
    }
}

void Wardrobe::Pick(size_t category, int index) {
    AudioMangr::PlayTimeCounterSound();
    const WardrobeCategory& row = table_[category];
    CategoryParts& parts = parts_[category];
    ParticleEffect* first = parts.effects[0].get();
    // A glow pick wears no item and does not set the picked mark; it only plays the first effect.
    // Index 3 shows the glow, index 2 hides it.
    if (row.rule == PickRule::Glow) {
        if (!first) return;
        if (SceneObject* glow = first->object()->GetChild(0)) glow->SetActive(BraceletGlows(index));
        first->Play();
        return;
    }
    SceneObject* worn = Wear(category, index);
    // With nothing worn, the mark, the effects and the buy panels are all left as they were.
    if (!worn) return;
    if (row.startsInvisible) {
        // The item is active but fully transparent, so each new pick starts from strength 0, and
        // ReadLook takes this alpha as the strength.
        if (auto* look = worn->GetComponent<SpriteRenderer>()) look->color = {1, 1, 1, 0};
    }
    // Moved before the effects are played below, so that the first one starts at the item's place.
    if (row.effectAtItem && first) first->object()->SetPosition(worn->position());
    parts.picked = true;
    for (const Ref<ParticleEffect>& effect : parts.effects) {
        if (effect) effect->Play();
    }
    CloseBuyPanels(parts);
}

Look Wardrobe::CurrentLook() const {
    Look look;
    ReadLook(look);
    return look;
}

void Wardrobe::ReadLook(Look& look) const {
    // Every piece starts from its defaults, so nothing of an earlier look survives in the reused
    // storage, and a category with no active item keeps the default item.
    look.pieces.assign(table_.size(), Look::Piece{});
    for (size_t c = 0; c < table_.size(); ++c) {
        Look::Piece& piece = look.pieces[c];
        piece.picked = parts_[c].picked;
        const std::vector<Ref<SceneObject>>& items = parts_[c].items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i] || !items[i]->activeSelf()) continue;
            piece.item = static_cast<int>(i);
            const SpriteRenderer* sprite = LookOf(items[i]);
            if (sprite && table_[c].startsInvisible) piece.strength = Clamp01(sprite->color.a);
            // No mask interaction means the shade shows all over; otherwise it shows only where
            // the mask lets it.
            if (sprite && ToolApplied(table_[c]))
                piece.whole = sprite->maskInteraction == SpriteMaskInteraction::None;
            break;
        }
    }
}

// Works in two passes: every piece is checked before the first item changes, so a look refused at
// its last category has altered nothing.
bool Wardrobe::WearLook(const Look& look) {
    if (look.pieces.size() != table_.size()) {
        Log::Error("MainGameScript: a look of " + std::to_string(look.pieces.size()) + " categories for " +
                   std::to_string(table_.size()));
        return false;
    }
    for (size_t c = 0; c < table_.size(); ++c) {
        const int item = look.pieces[c].item;
        // -1 stands for no item: it passes here and matches no index below, so the whole category
        // is hidden. With 5 items, -1 to 4 pass while -2 and 5 are refused.
        if (item < -1 || (item >= 0 && static_cast<size_t>(item) >= parts_[c].items.size())) {
            Log::Error("MainGameScript: a look wears item " + std::to_string(item) + " of " +
                       std::string(table_[c].content) + ", which has " +
                       std::to_string(parts_[c].items.size()));
            return false;
        }
    }
    for (size_t c = 0; c < table_.size(); ++c) {
        const Look::Piece& piece = look.pieces[c];
        const std::vector<Ref<SceneObject>>& items = parts_[c].items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            const bool shown = static_cast<int>(i) == piece.item;
            items[i]->SetActive(shown);
            // Only the worn item's sprite is restored; hidden ones keep their old alpha and mask
            // setting.
            SpriteRenderer* sprite = shown ? LookOf(items[i]) : nullptr;
            if (!sprite) continue;
            if (table_[c].startsInvisible) sprite->color.a = Clamp01(piece.strength);
            if (ToolApplied(table_[c]))
                sprite->maskInteraction =
                    piece.whole ? SpriteMaskInteraction::None : SpriteMaskInteraction::VisibleInsideMask;
        }
        // Copied rather than set to true as in Pick, so going back to an earlier look can also
        // clear the mark.
        parts_[c].picked = piece.picked;
    }
    return true;
}

}  // namespace vel::game
