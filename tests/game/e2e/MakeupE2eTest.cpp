// Make-up painted by a player's strokes at make-up zoom, from the headless script makeup.script.

#include <gtest/gtest.h>

#include "E2eFixture.h"
#include "platform/io/Png.h"

namespace vel {
namespace {

TEST_F(E2e, MakeupStrokesPaintAlongThePathApplyOnReleaseAndRubBlushIn) {
    Play("makeup.script", "MainGame");
    ASSERT_EQ(printed.size(), 8u);
    // Mid-stroke: pieces along the path, the shade masked so that it shows only there.
    EXPECT_TRUE(printed[0]["canDraw"].get<bool>()) << printed[0].dump();
    EXPECT_GE(printed[0]["lipstickPieces"].get<double>(), 20) << printed[0].dump();
    EXPECT_EQ(printed[1]["maskInteraction"], "VisibleInsideMask");
    EXPECT_TRUE(printed[1]["activeInHierarchy"].get<bool>());
    // Released: the pieces gone, the shade whole.
    EXPECT_EQ(printed[2]["lipstickPieces"], 0) << printed[2].dump();
    EXPECT_FALSE(printed[2]["canDraw"].get<bool>());
    EXPECT_EQ(printed[3]["maskInteraction"], "None");
    // The brow pencil over the lips: nothing painted on any layer.
    for (const char* layer : {"lipstickPieces", "eyebrowsPieces", "eyelashesPieces", "blushesPieces"})
        EXPECT_EQ(printed[4][layer], 0) << layer << printed[4].dump();
    EXPECT_FALSE(printed[4]["canDraw"].get<bool>());
    // The blush: invisible when picked, fully opaque after 10/3 seconds of rubbing.
    EXPECT_EQ(printed[5]["colour"][3], 0) << printed[5].dump();
    EXPECT_NEAR(printed[6]["colour"][3].get<double>(), 1.0, 1e-4) << printed[6].dump();
    // The stroke with the stored index keeps the applied lipstick whole.
    EXPECT_EQ(printed[7]["maskInteraction"], "None") << printed[7].dump();
}

// Two runs from fresh stores: a stroke across the lips, and two taps (the tool, then the lips).
TEST_F(E2e, ALipstickPutOnByTwoTapsEqualsOnePutOnByAStrokeInTheStoreAndInPixels) {
    std::string error;
    Play("makeup_by_stroke.script", "MainGame");
    ASSERT_EQ(printed.size(), 2u);
    const json strokeStore = printed[0], strokeLips = printed[1];
    Image stroke;
    ASSERT_TRUE(Png::DecodeFile(work / "shots" / "applied.png", stroke, error)) << error;

    fs::remove_all(work / "data");
    Play("makeup_by_taps.script", "MainGame");
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0]["chosen"].get<bool>()) << printed[0].dump();
    EXPECT_EQ(printed[1], strokeStore);
    EXPECT_EQ(strokeStore["PrevTool"], 1) << strokeStore.dump();
    EXPECT_EQ(printed[2]["maskInteraction"], "None") << printed[2].dump();
    EXPECT_EQ(printed[2]["maskInteraction"], strokeLips["maskInteraction"]);
    Image taps;
    ASSERT_TRUE(Png::DecodeFile(work / "shots" / "applied.png", taps, error)) << error;
    ASSERT_EQ(taps.width, stroke.width);
    ASSERT_EQ(taps.height, stroke.height);
    EXPECT_TRUE(taps.rgba == stroke.rgba) << "the two looks differ on screen";
}

}  // namespace
}  // namespace vel
