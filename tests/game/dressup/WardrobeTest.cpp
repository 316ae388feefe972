/*
 * Checks that an outfit can be read as a Look and worn again in a fresh scene, that a Look which
 * does not fit is refused whole, and that the wardrobe is driven by its category table. A Look
 * holds one piece per table row, in table order, with the shown item, the picked mark and the
 * opacity. The first tests go through the game script in the rig's scene; the last builds a
 * Wardrobe directly from its own table and parts, whose indices must line up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/dressup/Wardrobe.h"
#include "game/services/PrefKeys.h"
#include "game/support/DressupRig.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::CategoryId;
using game::Look;

class WardrobeTest : public DressupTest {
  protected:
    void SetUp() override {
        PlayerPrefs::SetInt(game::PrefKeys::FirstTime, 1);
        LoadDressup();
    }
    // The numeric value of a CategoryId is its row in the table and so its place in Look::pieces.
    static size_t At(CategoryId id) { return static_cast<size_t>(id); }
};

TEST_F(WardrobeTest, TheLookNamesEachCategorysShownItemAndMarkAndAFreshSceneWearsItBack) {
    const Look fresh = rig.game->CurrentLook();
    ASSERT_EQ(fresh.pieces.size(), game::WardrobeCategories().size());
    // The rig shows item 0 of every category; the bracelets have no items.
    EXPECT_EQ(fresh.pieces[At(CategoryId::Dresses)], (Look::Piece{0, false, 1}));
    // -1 stands for no item shown, which is a valid piece and not an error.
    EXPECT_EQ(fresh.pieces[At(CategoryId::Bracelets)], (Look::Piece{-1, false, 1}));

    rig.game->Pick(CategoryId::Dresses, 2);
    rig.game->Pick(CategoryId::Shoes, 1);
    rig.game->Pick(CategoryId::Blushes, 2);
    // Changes the sprite directly, so the Look must take the opacity from what is on screen and
    // not from the pick.
    rig.Item("blushes", 2)->GetComponent<SpriteRenderer>()->color.a = 0.4f;  // rubbed in part of the way
    const Look worn = rig.game->CurrentLook();
    EXPECT_EQ(worn.pieces[At(CategoryId::Dresses)], (Look::Piece{2, true, 1}));
    EXPECT_EQ(worn.pieces[At(CategoryId::Shoes)], (Look::Piece{1, true, 1}));
    // The rig's shades are not masked: a shade shows whole.
    EXPECT_EQ(worn.pieces[At(CategoryId::Blushes)], (Look::Piece{2, true, 0.4f, true}));
    EXPECT_EQ(worn.pieces[At(CategoryId::Hair)], fresh.pieces[At(CategoryId::Hair)]);

    // The fresh scene shows item 0 everywhere with no marks and no particles played, so whatever
    // is found after this comes from WearLook and not from the picks above.
    LoadDressup();
    TakeSounds();
    ASSERT_TRUE(rig.game->WearLook(worn));
    EXPECT_EQ(rig.game->CurrentLook(), worn);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.Item("dresses", i)->activeSelf(), i == 2) << i;
    // The count reads the marks the look brought.
    EXPECT_TRUE(rig.game->Parts(CategoryId::Shoes).picked);
    EXPECT_FALSE(rig.game->Parts(CategoryId::Lipsticks).picked);
    EXPECT_TRUE(TakeSounds().empty()) << "a look goes on silently";
    for (const auto& [name, effect] : rig.effects) EXPECT_EQ(effect->ParticleCount(), 0u) << name;
}

TEST_F(WardrobeTest, ALookThatDoesNotFitTheCatalogueIsRefusedAndChangesNothing) {
    // Moves the hair off its starting item, so that a refused look that reset the scene would be
    // noticed.
    rig.game->Pick(CategoryId::Hair, 1);
    const Look before = rig.game->CurrentLook();
    Look shorter = before;
    shorter.pieces.pop_back();
    Look pastTheEnd = before;
    pastTheEnd.pieces[At(CategoryId::Dresses)].item = 0;
    // Valid items here are 0 to 2, so 3 is the first index past the end.
    pastTheEnd.pieces[At(CategoryId::Hair)].item = 3;  // the rig has three of each
    Look belowNone = before;
    // -1 would be accepted as no item, so -2 is the nearest value that must be refused.
    belowNone.pieces[At(CategoryId::Hair)].item = -2;
    Log::SetEcho(false);
    for (const Look* bad : {&shorter, &pastTheEnd, &belowNone}) {
        EXPECT_FALSE(rig.game->WearLook(*bad));
        EXPECT_EQ(rig.game->CurrentLook(), before);
    }
    // The echo setting belongs to Log and not to this test, so it is put back for the tests that
    // follow.
    Log::SetEcho(true);
}

// A category the game does not have, added to the table as the one row it needs.
class NewCategoryTest : public GameTest {};

TEST_F(NewCategoryTest, ACategoryAddedAsOneRowIsReadPickedCountedAndWorn) {
    // Works on a copy, so the extra row does not reach the game's own table.
    std::vector<game::WardrobeCategory> table(game::WardrobeCategories().begin(),
                                              game::WardrobeCategories().end());
    table.push_back({.container = "earrings",
                     .items = "earringsArray",
                     .content = "earringsContent",
                     .buttons = "earringsButtonsParent",
                     .pick = "PickEarrings",
                     .effects = {"earringsParticles"},
                     .mark = "earringsChanged",
                     .scoring = game::Scoring::WhenPicked,
                     .countOrder = 11});
    std::vector<game::CategoryParts> parts;
    auto tmpl = AddItemButtonTemplate(content, 100);
    std::vector<std::pair<size_t, int>> picks;
    // The builder runs when the scene is loaded and fills parts by reference. The load must
    // therefore come before the Wardrobe is made, and table and parts must still exist then.
    AddScene("Wardrobe", [&] {
        SceneObject* root = engine.CreateRoot("Doll");
        // Sized to the whole table to keep row and part indices equal, though just the last part
        // gets objects. The wardrobe has to cope with the empty ones.
        parts.resize(table.size());
        game::CategoryParts& earrings = parts.back();
        earrings.container = Make(engine, "Earrings", root);
        for (int i = 0; i < 2; ++i) {
            SceneObject* item =
                Make(engine, "earrings" + std::to_string(i), earrings.container.get(), i == 0);
            item->AddComponent<SpriteRenderer>()->sprite = NamedSprite("earrings" + std::to_string(i));
            // Item 1 is locked and item 0 is not; the flag is expected to turn up on the button
            // built for it.
            item->AddComponent<game::ItemScoreScript>()->locked = i == 1;
        }
        earrings.buttons = Make(engine, "EarringsButtons", root);
        auto* effect = Add<ParticleEffect>(engine, "earringsParticles", root);
        effect->count = 1;  // one particle a play
        earrings.effects[0] = effect;
    });
    LoadScene("Wardrobe");
    game::Wardrobe wardrobe(table, parts);
    // Stands in for the game script: it notes what the button sent and then passes the pick on, so
    // both the message and its effect can be checked.
    wardrobe.BuildButtonedCategories({tmpl, {0.5f, 0.5f, 0.5f, 1}, [&](size_t category, int index) {
                                          picks.emplace_back(category, index);
                                          wardrobe.Pick(category, index);
                                      }});
    game::CategoryParts& earrings = parts.back();
    // The test did not fill items itself; the two entries were gathered from the container's
    // children.
    ASSERT_EQ(earrings.items.size(), 2u);
    ASSERT_EQ(earrings.buttons->childCount(), 2u);
    auto* second = earrings.buttons->GetChild(1)->GetComponent<game::ItemButtonScript>();
    EXPECT_EQ(second->objectName, "EarringsButtons1") << "its unlock key, as every category's";
    EXPECT_TRUE(second->locked);
    EXPECT_EQ(second->contentImage->sprite, earrings.items[1]->GetComponent<SpriteRenderer>()->sprite);

    // Gives the new buttons a frame to start before one is used.
    Step();
    // Invokes the click directly, so the lock on item 1 does not stand in the way of the pick.
    second->applyButton->onClick.Invoke();
    EXPECT_EQ(picks, (std::vector<std::pair<size_t, int>>{{table.size() - 1, 1}}));
    EXPECT_FALSE(earrings.items[0]->activeSelf());
    EXPECT_TRUE(earrings.items[1]->activeSelf());
    EXPECT_EQ(earrings.effects[0]->ParticleCount(), 1u);
    EXPECT_EQ(wardrobe.CurrentLook().pieces.back(), (Look::Piece{1, true, 1}));
    // CountOrder gives table rows in the order they are counted; the new row's countOrder of 11
    // puts it at the end.
    EXPECT_EQ(game::CountOrder(table).back(), table.size() - 1) << "counted last, once picked";

    // Starts from the current look so that the other pieces still fit, and changes the last one
    // alone. Wearing it must clear the picked mark as well as bring item 0 back.
    Look plain = wardrobe.CurrentLook();
    plain.pieces.back() = {0, false, 1};
    ASSERT_TRUE(wardrobe.WearLook(plain));
    EXPECT_TRUE(earrings.items[0]->activeSelf());
    EXPECT_FALSE(earrings.picked);
}

}  // namespace
}  // namespace vel::test
