// The categories as the scene file sees them (their fields and pick operations, one set per row of the
// table), the picks and the look.

#include <string>

#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "platform/render/ParticleEffect.h"

namespace vel::game {

void MainGameScript::DescribeCategories(Schema<MainGameScript>& s) {
    using M = MainGameScript;
    const std::span<const WardrobeCategory> table = WardrobeCategories();
    using Slot = Ref<SceneObject> CategoryParts::*;
    auto object = [&s](std::string_view name, size_t c, Slot slot) {
        if (name.empty()) return;
        s.FieldAt<Ref<SceneObject>>(std::string(name), [c, slot](M& m) -> Ref<SceneObject>& {
             return m.categories[c].*slot;
         }).Required();
    };
    for (size_t c = 0; c < table.size(); ++c) {
        const WardrobeCategory& row = table[c];
        object(row.container, c, &CategoryParts::container);
        object(row.content, c, &CategoryParts::content);
        object(row.buttons, c, &CategoryParts::buttons);
        object(row.icons, c, &CategoryParts::icons);
        if (!row.items.empty())
            s.FieldAt<std::vector<Ref<SceneObject>>>(
                std::string(row.items),
                [c](M& m) -> std::vector<Ref<SceneObject>>& { return m.categories[c].items; });
        for (size_t e = 0; e < row.effects.size(); ++e) {
            if (row.effects[e].empty()) continue;
            s.FieldAt<Ref<ParticleEffect>>(std::string(row.effects[e]), [c, e](M& m) -> Ref<ParticleEffect>& {
                 return m.categories[c].effects[e];
             }).Required();
        }
        s.OpAt<int>(std::string(row.pick),
                    [c](M& m, int index) { m.Pick(static_cast<CategoryId>(c), index); });
    }
}

void MainGameScript::Pick(CategoryId id, int index) {
    wardrobe_.Pick(static_cast<size_t>(id), index);
    // A button's pick is a step of the look's history; a make-up tool's pick is one when its stroke
    // ends or its tap puts the shade on.
    if (!ToolApplied(WardrobeCategories()[static_cast<size_t>(id)])) LookHistory::Record();
}

void MainGameScript::PlaySound() {
    AudioMangr::PlayTimeCounterSound();
}

Look MainGameScript::CurrentLook() const {
    return wardrobe_.CurrentLook();
}

void MainGameScript::ReadLook(Look& look) const {
    wardrobe_.ReadLook(look);
}

bool MainGameScript::WearLook(const Look& look) {
    return wardrobe_.WearLook(look);
}

}  // namespace vel::game
