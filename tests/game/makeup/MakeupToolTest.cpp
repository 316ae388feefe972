/*
 * Follows make-up strokes from press to release through injected pointer input. A press picks the
 * tool's shade and, when its index differs from the stored PrevTool, masks the item; moving over
 * the matching face area adds mask pieces; the release clears the pieces, unmasks the item and
 * stores the index. Blushes differ: they fade in by alpha and leave no pieces. Further tests cover
 * strokes cut short, broken content, the world dragger and the picks of MainGameScript called
 * directly.
 */
#include <gtest/gtest.h>

#include "MakeupRig.h"
#include "game/dressup/MainGameScript.h"
#include "game/makeup/DrDraggingScriptagger.h"
#include "game/makeup/Scratch.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

using game::DraggingUIElement;
using game::MainGameScript;
using game::Scratch;
using game::Tooltype;
using Mask = SpriteMaskInteraction;

// A held tool ignores its parent's clip so that it stays visible outside the strip; being clipped
// again is the sign that the stroke has ended.
bool Clipped(DraggingUIElement* tool) {
    return !tool->GetComponent<UiImage>()->ignoreParentClip;
}

TEST_F(MakeupTest, ALipstickStrokePaintsOnlyOverTheLipsAndOnReleaseShowsTheShadeWhole) {
    DraggingUIElement* tool = nullptr;
    LoadMakeup([&] { tool = AddTool(Tooltype::Lipstick, 2, 0); });
    const Vec3 home = tool->object()->localPosition();
    // Empties the record of sounds, so the check after the press sees the press's sound alone.
    TakeSounds();

    PressTip(tool);
    EXPECT_TRUE(tool->dragging);
    EXPECT_FALSE(Clipped(tool));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tick"});
    EXPECT_TRUE(rig.Item("lipsticks", 2)->activeSelf());
    EXPECT_FALSE(rig.Item("lipsticks", 0)->activeSelf());
    EXPECT_EQ(Look("lipsticks", 2)->maskInteraction, Mask::VisibleInsideMask) << "2 differs from PrevTool 0";
    EXPECT_EQ(canvas->targetPosition.get(), tool->Tip());
    EXPECT_TRUE(canvas->lipstick);
    EXPECT_EQ(Pieces(), 0u) << "pressed in the list, away from the face";

    // One piece is painted per frame while the tip is over the lips, so five frames give five
    // pieces, or four if the canvas runs before the tool has moved.
    MoveTo(kLips, 5);
    EXPECT_TRUE(canvas->canDraw);
    const size_t painted = canvas->lipstickParent->childCount();
    EXPECT_GE(painted, 4u);
    EXPECT_LE(painted, 5u);  // which of tool and canvas runs first shifts one piece
    // The pieces lie under the tip, at the lips.
    const Vec3 at = canvas->lipstickParent->GetChild(painted - 1)->position();
    EXPECT_NEAR(at.x, lips->position().x, 1e-3);
    EXPECT_NEAR(at.y, lips->position().y, 1e-3);

    MoveTo(kNowhere, 3);
    EXPECT_FALSE(canvas->canDraw);
    // Three frames away from the lips may add one piece at most: the canvas can run once more
    // before the tool reports that it has left.
    EXPECT_LE(canvas->lipstickParent->childCount(), painted + 1);

    // Let go away from the lips, yet the shade is still applied: the release does not ask where
    // the pointer is.
    Release();
    EXPECT_FALSE(tool->dragging);
    EXPECT_TRUE(Clipped(tool));
    EXPECT_EQ(tool->object()->localPosition(), home);
    EXPECT_FALSE(canvas->canDraw);
    EXPECT_EQ(Pieces(), 0u);
    EXPECT_EQ(Look("lipsticks", 2)->maskInteraction, Mask::None);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 2);
    EXPECT_TRUE(rig.game->Parts(game::CategoryId::Lipsticks).picked);
}

TEST_F(MakeupTest, AHeldToolKeepsItsGrabOffsetAndGoesBackExactlyWhereItWasPressed) {
    DraggingUIElement* tool = nullptr;
    LoadMakeup([&] { tool = AddTool(Tooltype::Eyebrows, 1, 2); });
    const Vec3 home = tool->object()->localPosition();
    // The tool is 100 x 300, so an offset of (20, 60) is still on its picture.
    const Vec2 grab = tool->object()->position().xy() + Vec2{20, 60};  // off-centre on the picture
    Input::InjectPress(grab);
    Step();
    MoveTo(grab + Vec2{-300, -700}, 2);
    const Vec3 now = tool->object()->position();
    // The tool keeps its distance to the pointer instead of jumping under it. In slot 2 it starts
    // at x = 400 and is grabbed at 420; with the pointer at 120 it must stand at 100.
    EXPECT_FLOAT_EQ(now.x, grab.x - 300 - 20);
    EXPECT_FLOAT_EQ(now.y, grab.y - 700 - 60);
    Release();
    Step();  // and after the layout has taken the move back
    EXPECT_EQ(tool->object()->localPosition(), home);
}

TEST_F(MakeupTest, PressingAndReleasingAwayFromTheFaceStillAppliesTheShade) {
    DraggingUIElement* tool = nullptr;
    LoadMakeup([&] { tool = AddTool(Tooltype::Eyelashes, 1, 0); });
    // Index 1 differs from the PrevTool of 0, so the press masks the item. The release must then
    // take the mask off although not one piece was painted.
    PressTip(tool);
    EXPECT_EQ(Look("eyelashes", 1)->maskInteraction, Mask::VisibleInsideMask);
    Release();
    EXPECT_TRUE(rig.Item("eyelashes", 1)->activeSelf());
    EXPECT_EQ(Look("eyelashes", 1)->maskInteraction, Mask::None);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 1);
}

TEST_F(MakeupTest, AStrokeWithThePrevToolIndexLeavesItsItemAsItWas) {
    // PrevTool left by a lipstick; the eyebrow tool with the same index does not mask its item, so
    // an eyebrow item applied before (unmasked) stays whole, and a masked one stays masked.
    DraggingUIElement *lipstick = nullptr, *brow = nullptr;
    LoadMakeup([&] {
        lipstick = AddTool(Tooltype::Lipstick, 1, 0);
        brow = AddTool(Tooltype::Eyebrows, 1, 1);
    });
    // A bare press and release is enough to store index 1 in PrevTool, which the loop below
    // depends on.
    PressTip(lipstick);
    Release();
    ASSERT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 1);
    // Both passes start from PrevTool 1, because the brow's own release stores 1 again. The mask
    // must survive the press and the painting as it was, and the release removes it in either
    // case.
    for (Mask before : {Mask::None, Mask::VisibleInsideMask}) {
        Look("eyebrows", 1)->maskInteraction = before;
        PressTip(brow);
        MoveTo(kBrows, 3);
        EXPECT_EQ(Look("eyebrows", 1)->maskInteraction, before);
        EXPECT_GT(canvas->eyebrowsParent->childCount(), 0u);
        Release();
        EXPECT_EQ(Look("eyebrows", 1)->maskInteraction, Mask::None);
    }
    // A PrevTool from an earlier run of the app counts the same.
    PlayerPrefs::SetInt(game::PrefKeys::PrevTool, 2);
    LoadMakeup([&] { lipstick = AddTool(Tooltype::Lipstick, 2, 0); });
    // Set unmasked by hand, so a press that masked in spite of the equal index 2 would show.
    Look("lipsticks", 2)->maskInteraction = Mask::None;
    PressTip(lipstick);
    EXPECT_EQ(Look("lipsticks", 2)->maskInteraction, Mask::None);
}

TEST_F(MakeupTest, AToolPaintsOnlyOverItsOwnKindsArea) {
    DraggingUIElement *brow = nullptr, *lipstick = nullptr;
    LoadMakeup([&] {
        brow = AddTool(Tooltype::Eyebrows, 1, 0);
        lipstick = AddTool(Tooltype::Lipstick, 1, 1);
    });
    PressTip(brow);
    // Ten frames over the wrong area leave ample time for a stray piece to appear.
    MoveTo(kLips, 10);
    EXPECT_FALSE(canvas->canDraw);
    EXPECT_EQ(Pieces(), 0u);
    MoveTo(kBrows, 2);  // its own area, then back over the lips: painting stops again
    MoveTo(kLips, 4);
    EXPECT_FALSE(canvas->canDraw);
    // Two frames over the brows give up to two pieces, and one more may come from the order in
    // which tool and canvas run.
    EXPECT_LE(Pieces(), 3u);
    Release();
    PressTip(lipstick);
    MoveTo(kBrows, 10);
    EXPECT_EQ(Pieces(), 0u);
    Release();
}

// The alpha grows by 0.3 per second of rubbing, or 0.005 per frame of 1/60 s. So 100 frames give
// 0.5, and 200 frames, ten thirds of a second, give 1.
TEST_F(MakeupTest, RubbingABlushForTenThirdsOfASecondMakesItFullyOpaqueUntilABlushToolIsPressedAgain) {
    DraggingUIElement *blush = nullptr, *other = nullptr;
    LoadMakeup([&] {
        blush = AddTool(Tooltype::Blushes, 1, 0);
        other = AddTool(Tooltype::Blushes, 2, 1);
    });
    PressTip(blush);
    SpriteRenderer* look = Look("blushes", 1);
    EXPECT_TRUE(rig.Item("blushes", 1)->activeSelf());
    EXPECT_EQ(look->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(look->maskInteraction, Mask::None) << "blushes are never masked";
    Input::InjectMove(kCheek);
    Step(100);  // half of the time, then a pause away from the cheek, then the rest
    EXPECT_NEAR(look->color.a, 0.5f, 0.01f);
    // Had the time away from the cheek counted, these 30 frames would have added 0.15, far beyond
    // the tolerance of 0.01.
    MoveTo(kNowhere, 30);
    EXPECT_NEAR(look->color.a, 0.5f, 0.01f);
    Input::InjectMove(kCheek);
    Step(100);
    // Compared as a byte, because a sum of 200 float steps need not come to exactly 1.
    EXPECT_EQ(Color::Byte(look->color.a), 255);
    EXPECT_EQ((Color{look->color.r, look->color.g, look->color.b, 1}), Color::White());
    EXPECT_EQ(Pieces(), 0u) << "a blush fades in; it paints no pieces";
    Release();
    EXPECT_EQ(Color::Byte(look->color.a), 255) << "the strength reached is kept";
    EXPECT_EQ(look->maskInteraction, Mask::None);

    // Another blush in between, then the first again: picking a blush sets its colour to white
    // with alpha 0, so the strength reached earlier is not taken up again.
    PressTip(other);
    Release();
    PressTip(blush);
    EXPECT_EQ(look->color.a, 0);
    Release();
}

TEST_F(MakeupTest, AStrokeWhoseReleaseNeverComesEndsAsAReleaseWould) {
    DraggingUIElement* tool = nullptr;
    Log::SetEcho(false);
    LoadMakeup([&] { tool = AddTool(Tooltype::Lipstick, 2, 0); });
    const Vec3 home = tool->object()->localPosition();
    // The state that a normal release leaves behind. The three interruptions below must all arrive
    // at it.
    auto expectEnded = [&] {
        EXPECT_FALSE(tool->dragging);
        EXPECT_TRUE(Clipped(tool));
        EXPECT_EQ(tool->object()->localPosition(), home);
        EXPECT_FALSE(canvas->canDraw);
        EXPECT_EQ(Pieces(), 0u);
        EXPECT_EQ(Look("lipsticks", 2)->maskInteraction, Mask::None);
        EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 2);
    };

    // The app goes to the background mid-stroke.
    PressTip(tool);
    MoveTo(kLips, 3);
    // The pause is queued, so it takes effect in the Step that follows.
    engine.QueuePause(true);
    Step();
    expectEnded();
    engine.QueuePause(false);
    MoveTo(kLips, 3);
    EXPECT_EQ(Pieces(), 0u) << "the finger still down paints nothing";
    // Set back to 0 so that a second ending would give itself away: if the late release applied
    // the shade again, PrevTool would read 2.
    PlayerPrefs::SetInt(game::PrefKeys::PrevTool, 0);
    Release();  // the late pointer-up finds no stroke to end
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 0);

    // The list is hidden under the finger.
    PressTip(tool);
    MoveTo(kLips, 3);
    // No Step follows before the check: hiding the strip has to end the stroke within this very
    // call.
    strip->SetActive(false);
    expectEnded();
    strip->SetActive(true);
    // Lets the pointer go, so that the next PressTip is a fresh press.
    Release();

    // The pointer is let go without the tool hearing of it.
    PressTip(tool);
    MoveTo(kLips, 3);
    // Drops the pointer state without a pointer-up reaching the tool, which has to notice in the
    // next frame that nothing is held any more.
    Input::Reset();
    Step();
    expectEnded();
    Log::SetEcho(true);
}

TEST_F(MakeupTest, ToolsWithBrokenContentLogAndDoNotCrash) {
    Log::SetEcho(false);
    DraggingUIElement *outside = nullptr, *tipless = nullptr;
    LoadMakeup([&] {
        // The rig has no lipstick 9. The stroke logs that, yet its release still stores 9 in
        // PrevTool.
        outside = AddTool(Tooltype::Lipstick, 9, 0);
        tipless = AddTool(Tooltype::Eyelashes, 1, 1, /*withTip=*/false);
    });
    PressTip(outside);
    MoveTo(kLips, 3);
    Release();
    EXPECT_TRUE(Log::Contains("toolIndex 9"));
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::PrevTool), 9);

    // With no tip to aim at, this presses the tool at its own position. Without a tip the canvas
    // must not start drawing, even over an area.
    PressTip(tipless);
    MoveTo(kLips, 3);
    EXPECT_FALSE(canvas->canDraw);
    Release();
    EXPECT_TRUE(Log::Contains("has no tip"));

    // No canvas in the scene: the stroke still picks and applies.
    DraggingUIElement* lone = nullptr;
    LoadMakeup([&] { lone = AddTool(Tooltype::Lipstick, 1, 0); });
    // From here on the fixture's canvas pointer is dead, so neither it nor Pieces() may be used in
    // the rest of this test.
    Engine::Current().DestroyImmediate(canvas->object());
    PressTip(lone);
    MoveTo(kLips, 3);
    Release();
    EXPECT_TRUE(Log::Contains("no Scratch canvas"));
    EXPECT_EQ(Look("lipsticks", 1)->maskInteraction, Mask::None);
    Log::SetEcho(true);
}

TEST_F(MakeupTest, TheWorldDraggerFollowsThePointerAndPaintsWhileHeldAndClearsNothing) {
    game::DrDraggingScriptagger* dragger = nullptr;
    SceneObject* target = nullptr;
    LoadMakeup([&] {
        SceneObject* o = engine.CreateRoot("Sponge");
        o->SetPosition({2, 3, 0});
        o->AddComponent<BoxCollider2D>()->size = {1, 1};
        dragger = o->AddComponent<game::DrDraggingScriptagger>();
        dragger->scratch = canvas;
        target = engine.CreateRoot("Target");
    });
    // No make-up tool is pressed here, so the test itself gives the canvas its tool and sends the
    // pieces to the eyelash layer.
    canvas->ActivateTool(target);
    canvas->SelectParent("Eyelashes");
    Input::InjectPress({230, 1920 - 310});  // world (2.3, 3.1): 0.3 right of and 0.1 above its centre
    Step();
    EXPECT_TRUE(dragger->pressed);
    EXPECT_TRUE(canvas->canDraw);
    MoveTo({530, 1920 - 510}, 4);  // world (5.3, 5.1)
    // The grab offset is kept: 5.3 - 0.3 and 5.1 - 0.1 both come to 5.0.
    EXPECT_NEAR(dragger->object()->localPosition().x, 5.0f, 1e-4);
    EXPECT_NEAR(dragger->object()->localPosition().y, 5.0f, 1e-4);
    Release();
    EXPECT_FALSE(dragger->pressed);
    EXPECT_FALSE(canvas->canDraw);
    const size_t painted = canvas->eyelashesParent->childCount();
    // One frame for the press and four for the move give five pieces; the frame of the release may
    // add another.
    EXPECT_GE(painted, 5u);
    Step(3);
    EXPECT_EQ(canvas->eyelashesParent->childCount(), painted)
        << "its pieces wait for a make-up tool's release";
}

// One kind of make-up with the names it goes by. The operation and effect names are spelled out
// because they do not follow from the category: the eyebrows use PickBrows and eyeShadesParticle.
struct PickCase {
    const char* category;
    game::CategoryId id;
    const char* pick;  // the operation's name
    const char* effect;
};
const PickCase kPicks[] = {
    {"lipsticks", game::CategoryId::Lipsticks, "PickLipsticks", "lipstickParticle"},
    {"blushes", game::CategoryId::Blushes, "PickBlushes", "blushParticle"},
    {"eyelashes", game::CategoryId::Eyelashes, "PickEyelashes", "eyelashesParticle"},
    {"eyebrows", game::CategoryId::Eyebrows, "PickBrows", "eyeShadesParticle"},
};

TEST_F(MakeupTest, AMakeupPickShowsOneShadeMarksItsKindAndPlaysItsEffect) {
    LoadMakeup([] {});
    for (const PickCase& c : kPicks) {
        SCOPED_TRACE(c.category);
        EXPECT_FALSE(rig.game->Parts(c.id).picked) << "false at scene load";
        // An unlikely colour, so that a change would show: a blush must come out white with alpha
        // 0, while the other kinds keep it untouched.
        Look(c.category, 1)->color = {0.2f, 0.3f, 0.4f, 0.5f};
        std::map<std::string, size_t> before;
        // Particles of earlier rounds may still be counted, so the check compares with the numbers
        // just before the pick.
        for (const auto& [name, fx] : rig.effects) before[name] = fx->ParticleCount();
        TakeSounds();
        MainGameScript* game = rig.game;
        CallOp(*game, c.pick, 1);
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tick"});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.Item(c.category, i)->activeSelf(), i == 1) << i;
        EXPECT_TRUE(rig.game->Parts(c.id).picked);
        // Goes through all effects and not just the expected one, so a pick that also set off
        // another kind's effect would fail.
        for (const auto& [name, fx] : rig.effects)
            EXPECT_EQ(fx->ParticleCount() - before[name], name == c.effect ? 1u : 0u) << name;
        const bool blush = std::string(c.category) == "blushes";
        EXPECT_EQ(Look(c.category, 1)->color, blush ? (Color{1, 1, 1, 0}) : (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    }
    Log::SetEcho(false);
    // Shade 1 from the loop must stay shown, so a bad index may not hide the current shade before
    // it is refused.
    rig.game->Pick(game::CategoryId::Lipsticks, 7);  // no such shade: logged, nothing changes
    EXPECT_TRUE(rig.Item("lipsticks", 1)->activeSelf());
    Log::SetEcho(true);
}

}  // namespace
}  // namespace vel::test
