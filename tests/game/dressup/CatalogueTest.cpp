/*
 * Loads the dress-up scene from a small catalogue and checks what the game builds out of it: item
 * arrays, list buttons with their pictures and lock tints, the header and the dress previews.
 * Tests change the catalogue or the stored preferences first and call LoadDressup afterwards,
 * because the load is what reads them. The rig then gives access to the same objects by category
 * name, so the game's arrays can be compared with the scene's containers item by item. The stored
 * FirstTime value decides whether the dress-up categories are collected at all.
 */
#include <gtest/gtest.h>

#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/dressup/SpriteAssigning.h"
#include "game/services/PrefKeys.h"
#include "game/support/DressupRig.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::MainGameScript;
namespace PrefKeys = game::PrefKeys;

// The seven categories with item buttons, their catalogue arrays and list panels.
struct DressupCategory {
    // The key into rig.containers and rig.buttons, and the name handed to rig.Item and rig.Button.
    // The panel name below is a key into rig.panels instead.
    std::string category;
    game::CategoryId id;
    std::string panel;
};
const DressupCategory kDressupCategories[] = {
    {"dresses", game::CategoryId::Dresses, "dressesContent"},
    {"hair", game::CategoryId::Hair, "hairContent"},
    {"shoes", game::CategoryId::Shoes, "shoesContent"},
    {"bags", game::CategoryId::Bags, "bagsContent"},
    {"eyeballs", game::CategoryId::Eyeballs, "eyeballsContent"},
    {"headbands", game::CategoryId::Headbands, "headbandsContent"},
    {"necklaces", game::CategoryId::Necklaces, "necklacesContent"},
};

class CatalogueTest : public DressupTest {
  protected:
    // With FirstTime at 1 the dress-up categories are collected. A test that needs the earlier
    // state overwrites it before loading.
    void SetUp() override { PlayerPrefs::SetInt(PrefKeys::FirstTime, 1); }
    // Returns the items switched on themselves, in container order. Comparing the whole list with
    // a single item also catches an old item that stayed visible.
    std::vector<SceneObject*> Shown(const std::string& category) const {
        std::vector<SceneObject*> out;
        for (const auto& item : rig.containers.at(category)->children())
            if (item->activeSelf()) out.push_back(item.get());
        return out;
    }
};

TEST_F(CatalogueTest, EachCategoryGetsOneButtonPerItemInOrderAndEachAppliesItsOwnItem) {
    // Eleven dresses give the indices 0 to 10, which brings in a two-digit button name; the other
    // categories keep their three items.
    catalogue.counts["dresses"] = 11;
    LoadDressup();
    for (const auto& c : kDressupCategories) {
        SCOPED_TRACE(c.category);
        const auto& array = rig.game->Items(c.id);
        SceneObject* container = rig.containers.at(c.category);
        SceneObject* list = rig.buttons.at(c.category);
        // The sizes are asserted, not just expected, because the loop below uses one index for the
        // array, the container and the list.
        ASSERT_EQ(array.size(), container->childCount());
        ASSERT_EQ(list->childCount(), container->childCount());
        for (size_t i = 0; i < array.size(); ++i) {
            EXPECT_EQ(array[i].get(), container->GetChild(i));
            EXPECT_EQ(rig.Button(c.category, static_cast<int>(i))->objectName,
                      list->name + std::to_string(i));
        }
        rig.game->GotoContent(rig.panels.at(c.panel));
        Step();
        // Tapping the last button first, then the second, shows exactly that item each time.
        const int last = static_cast<int>(array.size()) - 1;
        // For the dresses this taps 10 and then 1, for the others 2 and then 1. If every button
        // applied the last item, the first tap would still pass and the second would fail.
        for (int pick : {last, 1}) {
            Tap(rig.Button(c.category, pick)->applyButton.get());
            EXPECT_EQ(Shown(c.category), std::vector<SceneObject*>{rig.Item(c.category, pick)});
        }
    }
    // Two-digit indices are written in full.
    EXPECT_EQ(rig.Button("dresses", 10)->objectName, "DressesButtons10");
}

TEST_F(CatalogueTest, ButtonPicturesComeFromTheItemOrFromTheTintedIcon) {
    // One locked item whose button shows its own picture and one whose button shows an icon, so
    // the lock tint is checked with both kinds of picture.
    catalogue.locked = {{"dresses", 1}, {"shoes", 2}};
    LoadDressup();
    // Pictures of the item itself, template colour kept.
    for (const char* category : {"dresses", "hair", "bags", "headbands", "necklaces"}) {
        for (int i = 0; i < 3; ++i) {
            auto* picture = rig.Button(category, i)->contentImage.get();
            EXPECT_EQ(picture->sprite, rig.Item(category, i)->GetComponent<SpriteRenderer>()->sprite)
                << category;
            EXPECT_EQ(picture->color, Color::White()) << category;
        }
    }
    // Shoes and eye colours show icon i in its tint.
    for (auto [category, icons] : {std::pair{"shoes", rig.shoeIcons}, std::pair{"eyeballs", rig.eyeIcons}}) {
        for (int i = 0; i < 3; ++i) {
            auto* picture = rig.Button(category, i)->contentImage.get();
            // Icons are matched by position: child i of the icon holder belongs to item i, so
            // reordering the icons changes which picture a button gets.
            auto* icon = icons->GetChild(static_cast<size_t>(i))->GetComponent<SpriteRenderer>();
            EXPECT_EQ(picture->sprite, icon->sprite) << category << i;
            EXPECT_EQ(picture->color, icon->color) << category << i;
        }
    }
    // A locked item's button is tinted behind its picture; the others keep the template's colour.
    for (auto [category, i] : {std::pair{"dresses", 1}, std::pair{"shoes", 2}}) {
        auto* button = rig.Button(category, i);
        EXPECT_TRUE(button->locked);
        // This is the image on the button object itself, separate from contentImage. The lock tint
        // goes here, so the picture of a locked item keeps its own colours.
        EXPECT_EQ(button->object()->GetComponent<UiImage>()->color, rig.game->lockedItemColor);
    }
    EXPECT_EQ(rig.Button("dresses", 1)->contentImage->sprite,
              rig.Item("dresses", 1)->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_FALSE(rig.Button("dresses", 0)->locked);
    EXPECT_EQ(rig.Button("dresses", 0)->object()->GetComponent<UiImage>()->color, Color::White());
}

TEST_F(CatalogueTest, AnEmptyContainerGivesAnEmptyArrayAndNoButtons) {
    catalogue.counts["bags"] = 0;
    LoadDressup();
    EXPECT_TRUE(rig.game->Items(game::CategoryId::Bags).empty());
    EXPECT_EQ(rig.buttons.at("bags")->childCount(), 0u);
    // An empty category must not stop the others from being filled.
    EXPECT_EQ(rig.buttons.at("hair")->childCount(), 3u);
}

TEST_F(CatalogueTest, BeforeTheFirstFinishedContestOnlyTheMakeupCategoriesAreCollected) {
    // Replaces the 1 from SetUp, and has to come before the load.
    PlayerPrefs::SetInt(PrefKeys::FirstTime, 0);
    PlayerPrefs::SetString(PrefKeys::PlayerName, "Ann");
    LoadDressup();
    for (const auto& c : kDressupCategories) {
        EXPECT_EQ(rig.buttons.at(c.category)->childCount(), 0u) << c.category;
        EXPECT_TRUE(rig.game->Items(c.id).empty()) << c.category;
    }
    const std::pair<const char*, game::CategoryId> makeup[] = {{"blushes", game::CategoryId::Blushes},
                                                               {"eyelashes", game::CategoryId::Eyelashes},
                                                               {"eyebrows", game::CategoryId::Eyebrows},
                                                               {"lipsticks", game::CategoryId::Lipsticks}};
    for (auto [category, id] : makeup) {
        // Asserted because the next line reads element 2, which would be out of range in a shorter
        // array.
        ASSERT_EQ(rig.game->Items(id).size(), 3u) << category;
        EXPECT_EQ(rig.game->Items(id)[2].get(), rig.Item(category, 2)) << category;
    }
    // The header is filled in this state too, although the dress-up lists stay empty.
    EXPECT_EQ(rig.playerName->ShownText(), "Ann");
}

TEST_F(CatalogueTest, HeaderShowsBothPlayersAndHidesTheTags) {
    // A typed name shows as typed, markup characters and all.
    PlayerPrefs::SetString(PrefKeys::PlayerName, "Ann <b>x</b>");
    PlayerPrefs::SetString(PrefKeys::OpponentName, "Bea");
    PlayerPrefs::SetInt(PrefKeys::PlayerAvatar, 3);
    LoadDressup();
    EXPECT_EQ(rig.playerName->ShownText(), "Ann <b>x</b>");
    EXPECT_EQ(rig.oponentName->ShownText(), "Bea");
    // The player's number is used directly as an index, so a stored 3 shows avatars[3]. The
    // opponent's number differs at 0, as the check below shows.
    EXPECT_EQ(rig.playerAvatar->sprite, rig.avatars[3]);
    // "OpponentAvatar" missing reads 0: the highlight stopped on the last avatar.
    EXPECT_EQ(rig.oponentAvatar->sprite, rig.avatars[5]);
    EXPECT_FALSE(rig.game->playerTag->activeSelf());
    EXPECT_FALSE(rig.game->oponentTag->activeSelf());
}

TEST_F(CatalogueTest, AStoredAvatarOutsideThePicturesLeavesThePictureAndIsLogged) {
    // The rig has six avatars, indices 0 to 5, so 6 is the first number past the end.
    PlayerPrefs::SetInt(PrefKeys::OpponentAvatar, 6);
    LoadDressup();
    EXPECT_EQ(rig.oponentAvatar->sprite, nullptr);
    EXPECT_TRUE(Log::Contains("OpponentAvatar 6 has no picture"));
    // The player's avatar is still set: a missing number reads 0 and shows avatars[0], whatever
    // happened to the opponent's.
    EXPECT_EQ(rig.playerAvatar->sprite, rig.avatars[0]);
}

TEST_F(CatalogueTest, EveryLoadCountsAContestAndRegistersItsOwnComponent) {
    LoadDressup();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime), 1);
    // Checked after both loads, since a reload creates a new component and the static instance
    // must follow it instead of keeping the earlier one.
    EXPECT_EQ(MainGameScript::instance.get(), rig.game);
    LoadDressup();  // a rematch or restart reloads the scene
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime), 2);
    EXPECT_EQ(MainGameScript::instance.get(), rig.game);
    // Still three, not six: the second load must not add its buttons to those of the first.
    EXPECT_EQ(rig.buttons.at("dresses")->childCount(), 3u);
}

TEST_F(CatalogueTest, ADressesPreviewPanelShowsTheDressPicturesWhenEnabled) {
    LoadDressup();
    auto makePanel = [&](game::SpriteAssigning::Type type) {
        SceneObject* panel = engine.CreateObject("Preview", nullptr);
        // The panel stays inactive until its type and slots are in place, because switching it on
        // is what fills the icons.
        panel->SetActive(false);
        auto* assign = panel->AddComponent<game::SpriteAssigning>();
        assign->selectType = type;
        std::vector<UiImage*> icons;
        for (int i = 0; i < 3; ++i) {
            SceneObject* slot = engine.CreateObject("Slot" + std::to_string(i), panel);
            icons.push_back(engine.CreateObject("Icon", slot)->AddComponent<UiImage>());
        }
        // The pictures are compared right after this call without a Step, so they have to be
        // assigned while the panel is being enabled.
        panel->SetActive(true);
        return icons;
    };
    auto dresses = makePanel(game::SpriteAssigning::Type::Dresses);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dresses[i]->sprite, rig.Item("dresses", i)->GetComponent<SpriteRenderer>()->sprite);
    // Same panel, different type: with Hair selected the icons stay without a sprite.
    for (auto icon : makePanel(game::SpriteAssigning::Type::Hair)) EXPECT_EQ(icon->sprite, nullptr);
}

}  // namespace
}  // namespace vel::test
