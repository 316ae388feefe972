// The headless renderer's shortcuts: they must save work without changing a pixel.

#include "RenderFixture.h"

namespace vel::test {
namespace {

TEST_F(RenderTest, PictureDrawnAtTwoSizesEveryFrameKeepsAPrescaledCopyOfEach) {
    // A backdrop and its thumbnail on a button: one texture, two sizes in every frame.
    auto sprite = Sprite::FromWholeImage(Solid(20, 10, kRed));
    AddSprite("Big", sprite, {0, 0})->object()->SetLocalScale({3, 2, 1});
    AddSprite("Small", sprite, {0, 1})->object()->SetLocalScale({0.5f, 0.5f, 1});
    Image first = Frame();
    EXPECT_EQ(renderer.stats().scaledDraws, 2);
    for (int i = 0; i < 2; ++i) {
        Image later = Frame();
        EXPECT_EQ(renderer.stats().scaledDraws, 0) << "frame " << i + 2;
        EXPECT_EQ(later.rgba, first.rgba) << "frame " << i + 2;
    }
}

}  // namespace
}  // namespace vel::test
