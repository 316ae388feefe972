/*
 * Builds scenes inside an engine batch, damages them on purpose and compares the messages of the
 * content checks with the expected ones. CheckScene makes a complete dress-up scene with its
 * contest, lets the caller break it, collects the messages and discards the batch. The popups, the
 * store and the item button are not part of that scene, so their tests open and discard a batch
 * themselves. Expected messages are matched as a complete list, so an extra complaint fails a test
 * just as a missing one does.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "game/contest/ContestRig.h"
#include "game/dressup/ItemButtonScript.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/MainGameScript.h"
#include "game/dressup/RESETScroll.h"
#include "game/services/ManagePopups.h"
#include "game/support/DressupRig.h"
#include "game/ui/StoreMangr.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace vel::test {
namespace {

using game::MainGameScript;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The content check builds scenes without running them: these tests build the dress-up scene, break
// one thing, and read what the checks report, with no hook run.
class ContentChecksTest : public GameTest {
  protected:
    std::vector<std::string> CheckScene(const std::function<void(DressupRig&)>& breakIt) {
        engine.BeginBatch();
        DressupRig rig = MakeDressup(engine, AddItemButtonTemplate(content, 100), DressupCatalogue{});
        MakeContest(engine, rig);
        // Runs last, on the finished scene, so that a callback can reach the contest's parts as
        // well as the wardrobe's.
        breakIt(rig);
        // The messages are collected as strings before the batch is discarded, so they outlive the
        // scene they describe.
        auto messages = CheckMessages(*rig.game);
        engine.DiscardBatch();
        return messages;
    }
};

TEST_F(ContentChecksTest, AWellMadeSceneAndItsServicesPass) {
    EXPECT_THAT(CheckScene([](DressupRig&) {}), IsEmpty());
    engine.BeginBatch();
    EXPECT_THAT(CheckMessages(*MakePopups(engine).popups), IsEmpty());
    EXPECT_THAT(CheckMessages(*MakeStore(engine).store), IsEmpty());
    auto tmpl = AddItemButtonTemplate(content, 100);
    // The check works on a component, so the template is instantiated under a holder first.
    SceneObject* button = content.Instantiate(*tmpl, engine.CreateRoot("Holder"));
    EXPECT_THAT(CheckMessages(*button->GetComponent<game::ItemButtonScript>()), IsEmpty());
    engine.DiscardBatch();
}

TEST_F(ContentChecksTest, EachBrokenExpectationIsReported) {
    struct Case {
        const char* fault;
        // Applied to a freshly built scene in each round, so faults do not add up and the order of
        // the cases does not matter.
        std::function<void(DressupRig&)> breakIt;
        const char* message;
    };
    // Each entry causes exactly one message. Icons and list children are removed with
    // DestroyImmediate so that they are gone when the checks count them: taking away shoe icon 2
    // leaves 2 icons for 3 items.
    const Case cases[] = {
        {"an item without a picture",
         [](DressupRig& r) {
             Engine::Current()
                 .CreateObject("bare", r.containers["hair"])
                 ->AddComponent<game::ItemScoreScript>();
         },
         "hair item \"bare\" needs a SpriteRenderer"},
        {"too few shoe icons",
         [](DressupRig& r) { Engine::Current().DestroyImmediate(r.shoeIcons->GetChild(2)); },
         "EarringsCustomButtonIcons has 2 icons for 3 items"},
        {"five avatars", [](DressupRig& r) { r.game->avatars.pop_back(); }, "avatars has 5 pictures"},
        {"a list without its scroll reset",
         [](DressupRig& r) { Engine::Current().DestroyImmediate(r.panels["blushesContent"]->GetChild(0)); },
         "blushesContent needs a RESETScroll on its child path 0, 0, 1"},
        {"two lists with one name",
         [](DressupRig& r) { r.buttons["necklaces"]->name = r.buttons["hair"]->name; },
         "necklacesButtonsParent shares the name \"HairButtons\""},
        {"an unset panel", [](DressupRig& r) { r.game->exitPanel = nullptr; }, "exitPanel is not set"},
        {"an unset effect",
         [](DressupRig& r) { r.game->Parts(game::CategoryId::Shoes).effects[1] = nullptr; },
         "shoesParticles2 is not set"},
        {"no button template", [](DressupRig& r) { r.game->buttonTemplate = nullptr; },
         "buttonTemplate is not set"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(CheckScene(c.breakIt), ElementsAre(HasSubstr(c.message))) << c.fault;
    }
}

TEST_F(ContentChecksTest, AnItemMissingItsScoreIsNamed) {
    auto messages = CheckScene([](DressupRig& r) {
        SceneObject* item = r.Item("lipsticks", 2);
        // The item is replaced, not just removed: the new one has the same name and a
        // SpriteRenderer, so the absent score is the only thing left to report.
        Engine::Current().DestroyImmediate(item);
        SceneObject* bare = Engine::Current().CreateObject("lipsticks2", r.containers["lipsticks"]);
        bare->AddComponent<SpriteRenderer>();
    });
    EXPECT_THAT(messages, ElementsAre(HasSubstr("lipsticks item \"lipsticks2\" needs an ItemScoreScript")));
}

TEST_F(ContentChecksTest, AnItemButtonTemplateMissingPartsNamesThem) {
    engine.BeginBatch();
    // The second argument ends up as the button's price, so -1 produces the objectPrice message
    // below.
    auto tmpl = AddItemButtonTemplate(content, -1);
    auto* b = content.Instantiate(*tmpl, engine.CreateRoot("Holder"))->GetComponent<game::ItemButtonScript>();
    b->adButton = nullptr;
    b->lockImage = nullptr;
    // A binding of the buy button to BuyItem on top of the button's own wiring would charge twice.
    Binding twice;
    twice.target = b->object();
    twice.type = Registry::Find("ItemButtonScript");
    twice.op = twice.type->Op("BuyItem");
    b->buyButton->onClick.bindings.push_back(twice);
    // ElementsAre also fixes the order, so the four messages must arrive in this sequence.
    EXPECT_THAT(CheckMessages(*b),
                ElementsAre(HasSubstr("adButton is not set"), HasSubstr("lockImage is not set"),
                            HasSubstr("objectPrice must not be negative"),
                            HasSubstr("buyButton must not be bound to BuyItem")));
    engine.DiscardBatch();
}

}  // namespace
}  // namespace vel::test
