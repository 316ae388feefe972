// The publisher's pages and the rating dialog, played from the menu.

#include <gtest/gtest.h>

#include "E2eFixture.h"

namespace vel {
namespace {

// What the dialog reports: its stars (F filled, E empty) and whether their animation runs.
json RatingState(const json& object) {
    for (const auto& d : object["detail"]) {
        if (d["type"] == "Rating") return d["state"];
    }
    return json();
}

TEST_F(E2e, TheRatingDialogShowsTheChoiceAndOpensTheStorePageOnAndroid) {
    platform = RunningPlatform::Android;
    Play("rating.script", "MainMenu");
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(RatingState(printed[0]), json::parse(R"({"stars": "EEEEE", "animating": true})"));
    EXPECT_EQ(RatingState(printed[1]), json::parse(R"({"stars": "FFFEE", "animating": false})"));
    const auto& links = printed[2]["links"];
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], "https://play.google.com/store/apps/details?id=com.brindlewood.velmora");
    EXPECT_TRUE(links[0]["opened"]);
    // Three stars still shown: the dialog opens without the animation.
    EXPECT_EQ(RatingState(printed[3]), json::parse(R"({"stars": "FFFEE", "animating": false})"));
    // Closed by the back button: the first two stars filled, the animation on again.
    EXPECT_EQ(RatingState(printed[4]), json::parse(R"({"stars": "FFFEE", "animating": true})"));
}

}  // namespace
}  // namespace vel
