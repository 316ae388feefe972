/*
 * Checks that picking from the tutorial's dress, hair or bag list leaves just the picked entry
 * showing, and that an index outside the list changes nothing.
 */
#include <gtest/gtest.h>

#include "game/support/GameTestBed.h"
#include "game/tutorial/TutorialMangr.h"
#include "platform/core/Log.h"

namespace vel::test {
namespace {

using game::TutorialMangr;

class TutorialMangrTest : public GameTest {
  protected:
    void SetUp() override {
        AddScene("GameTutorial", [this] {
            SceneObject* root = engine.CreateRoot("Player");
            tutorial = Add<TutorialMangr>(engine, "Tutorial", root);
            // Only the first element names std::pair; the braces after it take their type from it,
            // so the three lists must share one type.
            for (auto [list, count] :
                 {std::pair{&tutorial->dresses, 3}, {&tutorial->hair, 4}, {&tutorial->bag, 2}}) {
                // Entry 0 alone starts visible, which lets the tests tell a changed look from an
                // untouched one.
                for (int i = 0; i < count; ++i) list->emplace_back(Make(engine, "Item", root, i == 0));
            }
        });
        LoadScene("GameTutorial");
    }
    static std::vector<bool> Shown(const std::vector<Ref<SceneObject>>& items) {
        std::vector<bool> out;
        for (const auto& o : items) out.push_back(o->activeSelf());
        return out;
    }
    TutorialMangr* tutorial = nullptr;
};

TEST_F(TutorialMangrTest, APickShowsOnlyThatEntryOfItsListSilently) {
    // Drops the sounds recorded so far, so the check at the end covers the picks alone.
    TakeSounds();
    tutorial->PickHair(2);
    EXPECT_EQ(Shown(tutorial->hair), (std::vector<bool>{false, false, true, false}));
    tutorial->PickDress(1);
    tutorial->PickBag(1);
    EXPECT_EQ(Shown(tutorial->dresses), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(tutorial->bag), (std::vector<bool>{false, true}));
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(TutorialMangrTest, AnIndexOutsideTheListKeepsTheLookAndIsLogged) {
    // Hair has entries 0 to 3, so -1 and 4 are the nearest indexes outside the list at either end.
    for (int bad : {-1, 4}) {
        tutorial->PickHair(bad);
        EXPECT_EQ(Shown(tutorial->hair), (std::vector<bool>{true, false, false, false}));
    }
    EXPECT_TRUE(Log::Contains("no hair entry 4"));
}

}  // namespace
}  // namespace vel::test
