/*
 * Drives the paint canvas frame by frame against a fixed screen-to-world mapping. While drawing is
 * on, each frame stamps one copy of the template at the target's place, under the layer whose flag
 * is set, and the tests count the layers' children to see where pieces went. Painting needs a
 * target and a template first, and a layer name if the pieces are to be cleared later. The scene
 * builder runs again on every load and overwrites the fixture's canvas and target pointers, so the
 * tests always look at the newest scene.
 */
#include <gtest/gtest.h>

#include "game/makeup/Scratch.h"
#include "game/support/GameTestBed.h"
#include "platform/core/Log.h"
#include "platform/input/ScreenWorld.h"
#include "platform/render/SpriteMask.h"

namespace vel::test {
namespace {

using game::Scratch;

// A canvas with its four layers and a target, screen and world tied by a fixed mapping (100 screen
// pixels a world unit, y flipped).
class ScratchTest : public GameTest {
  protected:
    void SetUp() override {
        // The two functions are inverses of each other. The target at screen (250, 120) therefore
        // lies at world (2.5, -1.2), the point the tests expect.
        ScreenWorld::Replace(
            [](Vec2 s) {
                return Vec2{s.x / 100, -s.y / 100};
            },
            [](Vec2 w) {
                return Vec2{w.x * 100, -w.y * 100};
            });
        // Must exist before the scene loads, because Build hands it to the canvas as its mask.
        piece = content.AddTemplate("MaskPiece", [](SceneObject* parent) {
            SceneObject* o = Engine::Current().CreateObject("MaskPiece", parent);
            o->SetLocalPosition({7, 7, 7});  // the template's own place is not where pieces go
            o->AddComponent<SpriteMask>();
            return o;
        });
        AddScene("Canvas", [this] { Build(); });
        LoadScene("Canvas");
        Step();  // the canvas registers before its first frame
    }
    // The mapping is set through a static call and does not belong to the fixture, so it has to be
    // replaced here or the lambdas would stay in place for later tests.
    void TearDown() override { ScreenWorld::Replace(nullptr, nullptr); }

    void Build() {
        SceneObject* root = engine.CreateRoot("Canvas");
        canvas = root->AddComponent<Scratch>();
        canvas->mask = piece;
        // All four objects carry the same name, so a layer is told apart by the field that holds
        // it.
        for (auto field : {&Scratch::lipstickParent, &Scratch::eyelashesParent, &Scratch::eyebrowsParent,
                           &Scratch::blushesParent})
            canvas->*field = engine.CreateObject("Layer", root);
        target = engine.CreateRoot("Tip");
        target->SetPosition({250, 120, 0});  // screen units
    }
    // x and y allow for float rounding in the mapping, while z must be exactly 0: a piece that
    // kept the template's own 7 would fail.
    static void ExpectAt(const SceneObject* o, Vec2 world) {
        EXPECT_NEAR(o->position().x, world.x, 1e-5);
        EXPECT_NEAR(o->position().y, world.y, 1e-5);
        EXPECT_EQ(o->position().z, 0);
    }
    size_t Pieces(Ref<SceneObject> Scratch::*layer) const { return (canvas->*layer)->childCount(); }
    // The order is lipstick, eyelashes, eyebrows, blushes, so {4, 0, 1, 0} means four lipstick
    // pieces and one eyebrow piece.
    std::vector<size_t> AllPieces() const {
        return {Pieces(&Scratch::lipstickParent), Pieces(&Scratch::eyelashesParent),
                Pieces(&Scratch::eyebrowsParent), Pieces(&Scratch::blushesParent)};
    }
    // Paints `frames` frames on the layer named `name`.
    void PaintOn(const std::string& name, int frames) {
        // Needs ActivateTool beforehand. Drawing goes off again at the end so that later steps add
        // nothing, which leaves exactly `frames` new pieces.
        canvas->SelectParent(name);
        canvas->canDraw = true;
        Step(frames);
        canvas->canDraw = false;
    }

    std::shared_ptr<TemplateAsset> piece;
    // Plain pointers into the loaded scene: a copy taken before another LoadScene must not be used
    // after it.
    Scratch* canvas = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(ScratchTest, PaintsOnePieceAFrameAtTheTargetOnTheActiveLayerOnlyWhileDrawingIsOn) {
    canvas->ActivateTool(target);
    canvas->SelectParent("Lipsticks");
    Step(3);
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{0, 0, 0, 0})) << "drawing is off";

    canvas->canDraw = true;
    Step(4);  // the target does not move: the pieces pile up on one spot
    ASSERT_EQ(Pieces(&Scratch::lipstickParent), 4u);
    for (const auto& p : canvas->lipstickParent->children()) {
        ExpectAt(p.get(), {2.5f, -1.2f});
        // The mask component shows that the piece was made from the template and is not a bare
        // object.
        EXPECT_NE(p->GetComponent<SpriteMask>(), nullptr);
    }
    canvas->canDraw = false;
    Step(2);
    EXPECT_EQ(Pieces(&Scratch::lipstickParent), 4u);

    // A layer placed elsewhere: the piece keeps the world point it was stamped at.
    canvas->eyebrowsParent->SetPosition({-3, 4, 0});
    PaintOn("Eyebrows", 1);
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{4, 0, 1, 0}));
    // With the layer at (-3, 4), a piece given the point as a local position would end up at
    // (-0.5, 2.8) instead.
    ExpectAt(canvas->eyebrowsParent->GetChild(0), {2.5f, -1.2f});
}

TEST_F(ScratchTest, WithNoLayerChosenPiecesStayAtTheTopLevelWhereNoClearingReachesThem) {
    canvas->ActivateTool(target);
    // Counted after the tool is set and before drawing starts, so that the difference is the
    // stamped pieces alone.
    const size_t roots = engine.SceneRoots().size();
    canvas->canDraw = true;
    Step(2);
    EXPECT_EQ(engine.SceneRoots().size(), roots + 2);
    canvas->DeleteAllChildren();
    canvas->DeleteAllChildrenUnconditionally();
    EXPECT_EQ(engine.SceneRoots().size(), roots + 2);
}

TEST_F(ScratchTest, SelectParentSetsExactlyOneLayerForTheFourNamesAndIgnoresAnyOther) {
    struct Case {
        const char* name;
        bool lipstick, eyelashes, eyebrows, blushes;
    };
    const Case cases[] = {{"Lipsticks", true, false, false, false},
                          {"Blushes", false, false, false, true},
                          {"Eyelashes", false, true, false, false},
                          {"Eyebrows", false, false, true, false},
                          // Not layer names: the last choice stays.
                          {"eyebrows", false, false, true, false},
                          {"Lipstick", false, false, true, false},
                          {"Eyebrows ", false, false, true, false},
                          {"", false, false, true, false}};
    // The rows share one canvas and depend on their order: the last four expect eyebrows because
    // the fourth row chose it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        canvas->SelectParent(c.name);
        EXPECT_EQ(canvas->lipstick, c.lipstick);
        EXPECT_EQ(canvas->eyelashes, c.eyelashes);
        EXPECT_EQ(canvas->eyebrows, c.eyebrows);
        EXPECT_EQ(canvas->blushes, c.blushes);
    }
}

TEST_F(ScratchTest, DeleteAllChildrenClearsTheFirstSetLayerInItsOwnOrderAndNothingElse) {
    canvas->ActivateTool(target);
    for (const char* layer : {"Lipsticks", "Eyelashes", "Eyebrows", "Blushes"}) PaintOn(layer, 2);
    // Something a piece holds goes with it.
    engine.CreateObject("Inner", canvas->blushesParent->GetChild(0));

    canvas->SelectParent("Lipsticks");
    canvas->DeleteAllChildren();
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{0, 2, 2, 2}));

    // Flags set by hand, two at once: blushes come before eyelashes and eyebrows here.
    canvas->lipstick = false;
    // Set directly, since SelectParent leaves just one flag on and could not show which layer
    // wins.
    canvas->eyelashes = canvas->eyebrows = canvas->blushes = true;
    canvas->DeleteAllChildren();
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{0, 2, 2, 0}));

    canvas->eyelashes = canvas->eyebrows = canvas->blushes = false;
    canvas->DeleteAllChildren();  // no layer: nothing
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{0, 2, 2, 0}));
}

TEST_F(ScratchTest, DeleteAllChildrenUnconditionallyEmptiesEveryLayerWhateverTheFlags) {
    canvas->ActivateTool(target);
    for (const char* layer : {"Lipsticks", "Eyelashes", "Eyebrows", "Blushes"}) PaintOn(layer, 3);
    // Refs and not raw pointers, because they are compared with null after the objects are
    // destroyed. They are gathered before the clearing, while the children can still be listed.
    std::vector<Ref<SceneObject>> pieces;
    for (const auto& p : canvas->eyelashesParent->children()) pieces.emplace_back(p.get());
    // Only blushes is chosen, yet all four layers must end up empty.
    canvas->SelectParent("Blushes");
    canvas->DeleteAllChildrenUnconditionally();
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{0, 0, 0, 0}));
    for (const auto& p : pieces) EXPECT_EQ(p, nullptr) << "every piece is gone, none skipped";
    canvas->DeleteAllChildrenUnconditionally();  // empty layers: nothing happens
    canvas->DeleteAllChildren();
    EXPECT_EQ(AllPieces(), (std::vector<size_t>{0, 0, 0, 0}));
}

TEST_F(ScratchTest, TheFirstLiveCanvasRegistersAndTheNextSceneRegistersItsOwn) {
    EXPECT_EQ(Scratch::instance.get(), canvas);
    // A second canvas in the same scene finds the place taken.
    engine.BeginBatch();
    auto* second = engine.CreateRoot("Second")->AddComponent<Scratch>();
    engine.EndBatch();
    Step();
    EXPECT_EQ(Scratch::instance.get(), canvas);
    EXPECT_NE(Scratch::instance.get(), second);

    // Loading runs Build again, so `canvas` below is the new component and the check fails if the
    // old registration lingers.
    LoadScene("Canvas");  // the old canvas is gone with its scene
    Step();
    EXPECT_EQ(Scratch::instance.get(), canvas);
    EXPECT_TRUE(canvas->IsActiveAndEnabled());
}

TEST_F(ScratchTest, PaintingWithoutATargetOrATemplateIsLoggedOnceAndMakesNothing) {
    Log::SetEcho(false);
    // No tool has been activated yet, so these three frames lack a target. The next three have one
    // but lack the template.
    canvas->SelectParent("Lipsticks");
    canvas->canDraw = true;
    Step(3);
    EXPECT_EQ(Pieces(&Scratch::lipstickParent), 0u);
    canvas->ActivateTool(target);
    canvas->mask = nullptr;
    Step(3);
    EXPECT_EQ(Pieces(&Scratch::lipstickParent), 0u);
    size_t lines = 0;
    for (const auto& e : Log::Entries()) lines += e.text.find("Scratch:") != std::string::npos;
    // Six failing frames give two lines, one for each cause.
    EXPECT_EQ(lines, 2u);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace vel::test
