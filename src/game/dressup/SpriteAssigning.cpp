/*
 * Copies the pictures of the scene's dresses onto a panel's preview icons. The content check tests
 * the panel's structure, while the copying runs at each enabling and pairs icon and dress by
 * position alone.
 */
#include "game/dressup/SpriteAssigning.h"

#include "game/dressup/MainGameScript.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

void SpriteAssigning::Describe(Schema<SpriteAssigning>& s) {
    s.Enum("selectType", &SpriteAssigning::selectType,
           {{"Dresses", Type::Dresses},
            {"Hair", Type::Hair},
            {"Bags", Type::Bags},
            {"Necklaces", Type::Necklaces},
            {"Bracelets", Type::Bracelets},
            {"Shoes", Type::Shoes},
            {"Headbands", Type::Headbands}})
        .Check([](const SpriteAssigning& c, ContentCheck& r) {
            if (c.selectType != Type::Dresses) return;
            for (const auto& child : c.object()->children()) {
                SceneObject* icon = child->GetChild(0);
                if (!icon || !icon->GetComponent<UiImage>())
                    r.Fail("icon \"" + child->name + "\" needs a first child with a UiImage");
            }
        });
}
VEL_REGISTER(SpriteAssigning);

void SpriteAssigning::OnEnable() {
    if (selectType != Type::Dresses) return;
    // The panel may be enabled while the scene is still being created, before the catalogue exists;
    // it fills itself the next time it is shown.
    MainGameScript* game = MainGameScript::instance.get();
    if (!game) return;
    const auto& dresses = game->Items(CategoryId::Dresses);
    // Stops at the shorter list: 12 icons and 10 dresses fill icons 0 to 9 and leave the last two
    // as they were.
    for (size_t i = 0; i < object()->childCount() && i < dresses.size(); ++i) {
        SceneObject* iconHolder = object()->GetChild(i)->GetChild(0);
        auto* icon = iconHolder ? iconHolder->GetComponent<UiImage>() : nullptr;
        auto* dress = dresses[i] ? dresses[i]->GetComponent<SpriteRenderer>() : nullptr;
        // An icon without an image or a dress without a sprite skips only its own pair, so the
        // later pairs keep their positions.
        if (icon && dress) icon->sprite = dress->sprite;
    }
}

}  // namespace vel::game
