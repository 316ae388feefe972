/*
 * Drives picks in a loaded dress-up scene and checks what they change: the item shown, the sound,
 * the particle effects, the picked mark and the open buy panels. The fixture loads the scene
 * before each test, and its helpers turn scene state into plain maps and lists to compare.
 * Particle counts and recorded sounds pile up, so tests compare a count with an earlier one and
 * empty the sounds before the step they measure. The last two tests build their own small objects
 * for the backdrops and the makeup icons.
 */
#include <gtest/gtest.h>

#include "game/dressup/BackGroundSelection.h"
#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/dressup/MakeUpIcons.h"
#include "game/services/PrefKeys.h"
#include "game/support/DressupRig.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Tween.h"

namespace vel::test {
namespace {

using game::MainGameScript;

// One row per category. The effects are field names looked up in rig.effects, and pick is called
// by name through CallOp, so a misspelt string shows up as a failing test and not as a compile
// error.
struct PickCase {
    const char* category;
    game::CategoryId id;
    const char* pick;  // the operation item buttons call
    std::vector<std::string> effects;
    bool marked;  // false: the category always scores
};
const PickCase kPicks[] = {
    {"dresses", game::CategoryId::Dresses, "PickDress", {"dressParticles"}, false},
    {"hair", game::CategoryId::Hair, "PickHair", {"hairParticles"}, false},
    {"shoes", game::CategoryId::Shoes, "PickShoes", {"shoesParticles", "shoesParticles2"}, true},
    {"bags", game::CategoryId::Bags, "PickBags", {"bagsParticles"}, true},
    {"eyeballs", game::CategoryId::Eyeballs, "PickEyeballs", {"eyeballParticle"}, false},
    {"headbands", game::CategoryId::Headbands, "PickHeadbands", {"headbandsParticles"}, true},
    {"necklaces", game::CategoryId::Necklaces, "PickNecklaces", {"necklaceParticles"}, true},
};

class PickingTest : public DressupTest {
  protected:
    void SetUp() override {
        PlayerPrefs::SetInt(game::PrefKeys::FirstTime, 1);
        LoadDressup();
    }
    // Takes the particle count of each effect as its number of plays, which holds while one play
    // emits one particle. The counts grow over the scene's life, so callers look at differences.
    std::map<std::string, int> Plays() const {
        std::map<std::string, int> out;
        for (const auto& [field, effect] : rig.effects)
            out[field] = static_cast<int>(effect->ParticleCount());
        return out;
    }
    // Lists the children that are switched on, in child order. Comparing with a list of one index
    // therefore also proves that the other items are hidden.
    std::vector<int> ShownIndices(const std::string& category) const {
        std::vector<int> out;
        SceneObject* c = rig.containers.at(category);
        for (size_t i = 0; i < c->childCount(); ++i)
            if (c->GetChild(i)->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(PickingTest, APickWearsOneItemPlaysItsSoundAndEffectsAndMarksOnlyTheCountedCategories) {
    for (const PickCase& c : kPicks) {
        SCOPED_TRACE(c.category);
        for (int round = 1; round <= 2; ++round) {  // picking the worn item again repeats everything
            auto before = Plays();
            TakeSounds();
            MainGameScript* g = rig.game;
            CallOp(*g, c.pick, 2);
            EXPECT_EQ(ShownIndices(c.category), std::vector<int>{2});
            EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tick"});
            auto after = Plays();
            for (const auto& [field, plays] : after) {
                // Effects of other categories are checked too and must not move. For shoes both
                // shoesParticles and shoesParticles2 rise by 1 and the rest by 0.
                bool own = std::find(c.effects.begin(), c.effects.end(), field) != c.effects.end();
                EXPECT_EQ(plays - before[field], own ? 1 : 0) << field;
            }
        }
        if (c.marked) {
            EXPECT_TRUE(rig.game->Parts(c.id).picked);
        }
    }
    // Picks that always score leave every mark as it was; here all were set by their own picks.
    LoadDressup();
    // The reload starts with clear marks. Picking just the categories that always score must then
    // leave shoes, bags, headbands and necklaces unmarked.
    for (const PickCase& c : kPicks) {
        MainGameScript* g = rig.game;
        if (!c.marked) CallOp(*g, c.pick, 1);
    }
    for (const PickCase& c : kPicks) {
        if (c.marked) {
            EXPECT_FALSE(rig.game->Parts(c.id).picked) << c.category;
        }
    }
}

TEST_F(PickingTest, APickClosesTheBuyPanelsOfItsOwnListOnly) {
    rig.game->GotoContent(rig.panels.at("shoesContent"));
    Step();
    rig.Button("shoes", 1)->ShowBuyPanel();
    // The hair list was not opened, so its panel is switched on by hand. activeSelf reads the
    // object's own switch, which works even under a hidden parent.
    rig.Button("hair", 0)->buyPanel->SetActive(true);
    // Picks item 0 while the open buy panel belongs to item 1, so closing just the picked item's
    // panel would not be enough.
    rig.game->Pick(game::CategoryId::Shoes, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(rig.Button("shoes", i)->buyPanel->activeSelf()) << i;
    EXPECT_TRUE(rig.Button("hair", 0)->buyPanel->activeSelf());
}

TEST_F(PickingTest, TheBagEffectPlaysWhereThePickedBagIs) {
    // Moves the container off the origin so that world and local positions differ: the bag sits at
    // {2, 1, 0} inside it and so at {7, -1, 0} in the scene. An effect placed by the local
    // position would fail.
    rig.containers.at("bags")->SetPosition({5, -2, 0});
    rig.game->Pick(game::CategoryId::Bags, 2);
    const Vec3 bag = rig.Item("bags", 2)->position();
    EXPECT_EQ(rig.effects.at("bagsParticles")->object()->position(), bag);
    EXPECT_EQ(bag, (Vec3{7, -1, 0}));
}

TEST_F(PickingTest, SomeBraceletsLightTheGlowAndEveryBraceletPlaysTheEffect) {
    SceneObject* glow = rig.effects.at("braceletsParticles")->object()->GetChild(0);
    // Of the indices tried, 0, 1, 3, 6, 7 and 15 light the glow. Lit and unlit ones are mixed so
    // that the glow has to go off as well as on, and -1 and 99 check that an index outside the
    // range leaves it dark.
    const std::pair<int, bool> cases[] = {{0, true},   {2, false}, {1, true},  {3, true},  {4, false},
                                          {6, true},   {7, true},  {8, false}, {15, true}, {16, false},
                                          {-1, false}, {15, true}, {99, false}};
    ParticleEffect* effect = rig.effects.at("braceletsParticles");
    size_t plays = effect->ParticleCount();
    for (auto [index, lit] : cases) {
        TakeSounds();
        rig.game->Pick(game::CategoryId::Bracelets, index);
        EXPECT_EQ(glow->activeSelf(), lit) << index;
        // The count goes up by one per pick, also for the unlit and out-of-range indices.
        EXPECT_EQ(effect->ParticleCount(), ++plays) << index;
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tick"});
    }
    EXPECT_EQ(ShownIndices("dresses"), std::vector<int>{0});  // no wardrobe item changes
}

TEST_F(PickingTest, EachBackgroundOperationShowsItsOwnBackdrop) {
    auto* bg = engine.CreateRoot("Backgrounds")->AddComponent<game::BackGroundSelection>();
    for (int i = 0; i < 4; ++i)
        bg->bG.emplace_back(engine.CreateObject("Bg" + std::to_string(i), bg->object()));
    // The numbers are positions in bG, so the order in which backdrops are added to that list
    // matters: Party shows the first, WhiteGlass the second.
    const std::pair<void (game::BackGroundSelection::*)(), int> ops[] = {
        {&game::BackGroundSelection::FlowerTop, 2},
        {&game::BackGroundSelection::Party, 0},
        {&game::BackGroundSelection::FlowerSide, 3},
        {&game::BackGroundSelection::WhiteGlass, 1}};
    for (auto [op, shown] : ops) {
        (bg->*op)();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(bg->bG[i]->activeSelf(), i == shown) << shown << " " << i;
    }
}

TEST_F(PickingTest, TheMakeupIconThatBecomesCurrentPlaysForwardsAndTheOldOneBackwards) {
    auto* icons = engine.CreateRoot("Icons")->AddComponent<game::MakeUpIcons>();
    // Instant tweens: each play ends at once, and the journal says which icon ended at which end.
    std::vector<std::string> journal;
    for (int i = 0; i < 4; ++i) {
        SceneObject* icon = engine.CreateObject("Icon" + std::to_string(i), icons->object());
        auto* tween = icon->AddComponent<Tween>();
        tween->duration = 0;
        // tween and i are captured by value because they end with each turn of the loop, while the
        // listener runs later. The journal outlives the calls and is shared by reference.
        tween->onFinished.AddListener([&journal, tween, i] {
            journal.push_back(std::to_string(i) + (tween->Progress() == 1 ? " forwards" : " backwards"));
        });
        icons->makeup.emplace_back(icon);
    }
    icons->IconAnimate(2);
    // Nothing was chosen yet, so icon 0 counts as the current one and plays backwards first.
    EXPECT_EQ(journal, (std::vector<std::string>{"0 backwards", "2 forwards"}));
    journal.clear();
    icons->IconAnimate(2);
    // Choosing the current icon again is no special case: it plays backwards and then forwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"2 backwards", "2 forwards"}));
    journal.clear();
    icons->IconAnimate(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"2 backwards", "3 forwards"}));
    EXPECT_EQ(icons->lastActive, 2);
    EXPECT_EQ(icons->currentActive, 3);
}

}  // namespace
}  // namespace vel::test
