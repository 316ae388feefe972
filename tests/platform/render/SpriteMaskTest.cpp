#include "RenderFixture.h"
#include "platform/render/SpriteMask.h"

namespace vel::test {
namespace {

class MaskTest : public RenderTest {
  protected:
    // A green square over the whole middle of the screen, masked as asked, and a mask on the left half
    // of it.
    SpriteRenderer* MaskedSquare(SpriteMaskInteraction how) {
        auto* s = AddSprite("Masked", SolidSprite(100, 100, kGreen), {0, 0});
        s->maskInteraction = how;
        return s;
    }
    SpriteMask* AddMask(const std::string& name, Vec2 at, int w, int h) {
        SceneObject* o = engine.CreateRoot(name);
        o->SetPosition({at.x, at.y, 0});
        auto* m = o->AddComponent<SpriteMask>();
        m->sprite = SolidSprite(w, h, {255, 255, 255, 255});
        return m;
    }
};

TEST_F(MaskTest, InsideAndOutsideTheMask) {
    struct Case {
        SpriteMaskInteraction how;
        Rgba inside, outside;
    } cases[] = {
        {SpriteMaskInteraction::None, kGreen, kGreen},
        {SpriteMaskInteraction::VisibleInsideMask, kGreen, kBlack},
        {SpriteMaskInteraction::VisibleOutsideMask, kBlack, kGreen},
    };
    auto* s = MaskedSquare(SpriteMaskInteraction::None);
    AddMask("Mask", {-0.25f, 0}, 50, 100);  // covers screen x 50..100 of the square's 50..150
    for (const auto& c : cases) {
        s->maskInteraction = c.how;
        Image frame = Frame();
        EXPECT_EQ(At(frame, 75, 200), c.inside) << static_cast<int>(c.how);
        EXPECT_EQ(At(frame, 125, 200), c.outside) << static_cast<int>(c.how);
        EXPECT_EQ(At(frame, 20, 200), kBlack);  // off the square: nothing either way
    }
}

TEST_F(MaskTest, MaskedSpriteShowsInTheUnionOfMasks) {
    MaskedSquare(SpriteMaskInteraction::VisibleInsideMask);
    AddMask("Left", {-0.4f, 0}, 20, 20);
    SpriteMask* right = AddMask("Right", {0.4f, 0}, 20, 20);
    Image frame = Frame();
    EXPECT_EQ(At(frame, 60, 200), kGreen);
    EXPECT_EQ(At(frame, 140, 200), kGreen);
    EXPECT_EQ(At(frame, 100, 200), kBlack);

    // Removing a mask takes its area away; moving one moves it.
    engine.DestroyImmediate(right->object());
    engine.Find("Left")->SetPosition({0, 0, 0});
    frame = Frame();
    EXPECT_EQ(At(frame, 140, 200), kBlack);
    EXPECT_EQ(At(frame, 60, 200), kBlack);
    EXPECT_EQ(At(frame, 100, 200), kGreen);
}

TEST_F(MaskTest, NoMaskHidesInsideSpritesAndShowsOutsideOnes) {
    auto* inside = MaskedSquare(SpriteMaskInteraction::VisibleInsideMask);
    auto* outside = AddSprite("Outside", SolidSprite(20, 20, kRed), {0.8f, 0});
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Image frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), kBlack);
    EXPECT_EQ(At(frame, 180, 200), kRed);
    EXPECT_EQ(renderer.stats().maskedSprites, 2);
    (void)inside;
}

TEST_F(MaskTest, PiecesStampedEachFrameAccumulate) {
    MaskedSquare(SpriteMaskInteraction::VisibleInsideMask);
    SpriteMask* brush = AddMask("Brush", {0, 0}, 1, 1);
    brush->sprite = nullptr;  // only pieces
    auto piece = SolidSprite(10, 10, {255, 255, 255, 255});
    // A stroke from left to right, one piece a frame: every earlier piece still shows.
    for (int i = 0; i < 8; ++i) {
        brush->StampPiece(piece, {-0.4f + 0.1f * i, 0});
        Image frame = Frame();
        EXPECT_EQ(renderer.stats().maskStamps, 1) << "only the new piece is stamped";
        for (int j = 0; j <= i; ++j) EXPECT_EQ(At(frame, 60 + 10 * j, 200), kGreen) << i << " " << j;
        EXPECT_EQ(At(frame, 60 + 10 * (i + 1) + 2, 200), kBlack) << i;
    }
    EXPECT_EQ(renderer.stats().maskRebuilds, 0);

    brush->ClearPieces();
    Image frame = Frame();
    EXPECT_EQ(At(frame, 60, 200), kBlack);
    EXPECT_EQ(renderer.stats().maskRebuilds, 1);
}

TEST_F(MaskTest, PieceObjectsAddedEachFrameAccumulateWithoutRestamping) {
    // The brush as the make-up canvas uses it: each piece a scene object with its own mask.
    MaskedSquare(SpriteMaskInteraction::VisibleInsideMask);
    SceneObject* layer = engine.CreateRoot("Layer");
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 5; ++i) {
        SceneObject* p = engine.CreateObject("Piece", layer);
        p->SetPosition({-0.4f + 0.2f * i, 0, 0});
        p->AddComponent<SpriteMask>()->sprite = SolidSprite(10, 10, {255, 255, 255, 255});
        pieces.push_back(p);
        Image frame = Frame();
        EXPECT_EQ(renderer.stats().maskStamps, 1) << "earlier pieces are not stamped again";
        EXPECT_EQ(At(frame, 60, 200), kGreen);
        EXPECT_EQ(At(frame, 60 + 20 * i, 200), kGreen);
    }
    // Clearing the layer (the canvas's delete-all) empties the mask.
    for (SceneObject* p : pieces) engine.Destroy(p);
    engine.Step(kFrame);
    Image frame = Frame();
    EXPECT_EQ(At(frame, 60, 200), kBlack);
    EXPECT_EQ(At(frame, 140, 200), kBlack);
}

TEST_F(MaskTest, SoftMaskEdgesAndCutoff) {
    MaskedSquare(SpriteMaskInteraction::VisibleInsideMask);
    SpriteMask* m = AddMask("Half", {0, 0}, 100, 100);
    m->sprite = SolidSprite(100, 100, {255, 255, 255, 128});
    Image frame = Frame();
    EXPECT_NEAR(At(frame, 100, 200).g, 128, 2);  // half strength: half the green over black
    m->alphaCutoff = 0.6f;
    frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), kBlack);
    m->alphaCutoff = 0.4f;
    frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), kGreen);
}

TEST_F(MaskTest, CameraMoveKeepsMaskInWorldPlace) {
    MaskedSquare(SpriteMaskInteraction::VisibleInsideMask);
    AddMask("Mask", {-0.25f, 0}, 50, 100);
    Frame();
    camera->object()->SetPosition({-0.5f, 0, 0});  // the world shifts 50 pixels right on screen
    Image frame = Frame();
    EXPECT_EQ(At(frame, 125, 200), kGreen);
    EXPECT_EQ(At(frame, 175, 200), kBlack);
}

}  // namespace
}  // namespace vel::test
