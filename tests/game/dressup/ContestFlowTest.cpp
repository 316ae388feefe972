// The contest over a category table of its own: a category added as one row is counted in its place,
// by its row's rule.

#include <gtest/gtest.h>

#include <vector>

#include "game/dressup/Category.h"
#include "game/dressup/ContestFlow.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/support/GameTestBed.h"

namespace vel::test {
namespace {

class ContestFlowTest : public GameTest {};

TEST_F(ContestFlowTest, ACategoryAddedAsOneRowIsCountedByItsRule) {
    std::vector<game::Category> table(game::WardrobeCategories().begin(), game::WardrobeCategories().end());
    table.push_back({.container = "earrings", .scoring = game::Scoring::WhenPicked, .countOrder = 11});
    std::vector<game::CategoryParts> parts;
    Component* host = nullptr;
    AddScene("Contest", [&] {
        SceneObject* root = engine.CreateRoot("Stage");
        host = root->AddComponent<game::ItemScoreScript>();
        parts.assign(table.size(), {});
        SceneObject* earrings = Make(engine, "Earrings", root);
        Make(engine, "earrings0", earrings, false)->AddComponent<game::ItemScoreScript>()->score = 5;
        Make(engine, "earrings1", earrings)->AddComponent<game::ItemScoreScript>()->score = 7;
        parts.back().container = earrings;
    });
    const Ref<SceneObject> noTag;
    const float rate = 1.5f;
    for (const bool picked : {false, true}) {
        LoadScene("Contest");
        parts.back().picked = picked;
        game::ContestFlow contest({*host, table, parts, noTag, noTag, rate});
        contest.Begin();
        contest.Complete();
        for (int frame = 0; frame < 60 * 60 && !contest.win; ++frame) Step();
        ASSERT_TRUE(contest.win) << "the outcome is decided";
        // Only the shown earrings count, and only once picked: the game's own rows have no items here.
        EXPECT_EQ(contest.totalScore, picked ? 7 : 0) << picked;
        host->StopAllRoutines();  // the contest goes before its host here
    }
}

}  // namespace
}  // namespace vel::test
