/*
 * Builds the make-up scene for the tests and plays the player's finger on it. The constructor ties
 * screen points to world units and registers the input service. LoadMakeup then leaves BuildMakeup
 * in a hook before it loads the dress-up scene, because the face areas and blushes build on that
 * rig. The pointer helpers inject one input event and step the engine, so a test sees the state
 * after the frames have run.
 */
#include "MakeupRig.h"

#include "game/makeup/MakeupArea.h"
#include "game/makeup/Scratch.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenWorld.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiSystem.h"

namespace vel::test {

using game::DraggingUIElement;
using game::Scratch;

namespace {
// Flips y as well as scaling: the screen point (540, 720) becomes (5.4, 12), since 1920 - 720 =
// 1200.
Vec2 ToWorld(Vec2 s) {
    return {s.x / 100, (1920 - s.y) / 100};
}

// Both anchors sit on one point, so sizeDelta is the box's full size whatever the parent measures.
SceneObject* Box(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* o = Engine::Current().CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}
}  // namespace

MakeupTest::MakeupTest() {
    UiSystem::SetScreenSize({1080, 1920});
    // The second function must stay the exact inverse of ToWorld: (5.4, 12) goes back to (540,
    // 720).
    ScreenWorld::Replace(ToWorld, [](Vec2 w) { return Vec2{w.x * 100, 1920 - w.y * 100}; });
    InstallUiInput(input);
    engine.AddService(&input);
    piece = content.AddTemplate("MaskPiece", [](SceneObject* parent) {
        SceneObject* o = Engine::Current().CreateObject("MaskPiece", parent);
        o->AddComponent<SpriteMask>();
        return o;
    });
}

// The scene goes first, while the input service is still registered. The mapping and the pointer
// state are reached through static calls and would otherwise carry over into the next test.
void MakeupTest::TearDown() {
    engine.ClearScene();
    engine.RemoveService(&input);
    ScreenWorld::Replace(nullptr, nullptr);
    Input::Reset();
}

void MakeupTest::LoadMakeup(std::function<void()> tools) {
    // Captures tools by value, since the hook is kept in a member after this call returns.
    addToScene = [this, tools] { BuildMakeup(tools); };
    LoadDressup();
    Step();              // the canvas registers before its first frame
    UiSystem::Layout();  // the tools in their places, as the first drawn frame has them
}

void MakeupTest::BuildMakeup(const std::function<void()>& tools) {
    SceneObject* root = engine.CreateRoot("Makeup");
    canvas = root->AddComponent<Scratch>();
    canvas->mask = piece;
    canvas->lipstickParent = engine.CreateObject("LipstickPieces", root);
    canvas->eyelashesParent = engine.CreateObject("EyelashesPieces", root);
    canvas->eyebrowsParent = engine.CreateObject("EyebrowsPieces", root);
    canvas->blushesParent = engine.CreateObject("BlushesPieces", root);
    // Face areas; a blush's area is on each blush item, under the same cheek.
    auto area = [&](const char* name, const char* tag, Vec2 screen) {
        SceneObject* o = engine.CreateObject(name, root);
        o->tag = tag;
        Vec2 w = ToWorld(screen);
        o->SetPosition({w.x, w.y, 0});
        // In pixels this is 200 x 100. The lips, lashes and brows have centres 100 pixels apart in
        // y, so their boxes meet edge to edge without overlapping; a taller box would let two
        // kinds claim one point.
        o->AddComponent<BoxCollider2D>()->size = {2, 1};
        o->AddComponent<game::MakeupArea>();
        return o;
    };
    lips = area("Lips", "Lipstick", kLips);
    area("Brows", "Eyebrows", kBrows);
    area("LashLine", "Eyelashes", kLashes);
    for (size_t i = 0; i < rig.containers["blushes"]->childCount(); ++i) {
        SceneObject* blush = rig.containers["blushes"]->GetChild(i);
        blush->tag = "Blushes";
        auto* cheek = blush->AddComponent<CircleCollider2D>();
        cheek->radius = 0.3f;
        Vec2 w = ToWorld(kCheek);
        // The offset counts from the blush's own position, so every circle lands on the same cheek
        // at (4, 9): a blush at (3, 8) would get (1, 1).
        cheek->offset = {w.x - blush->position().x, w.y - blush->position().y};
        blush->AddComponent<game::MakeupArea>();
    }
    // The tools' list: a clipped strip along the bottom of the screen.
    SceneObject* ui = engine.CreateRoot("ToolCanvas");
    ui->AddComponent<Canvas>();
    ui->AddComponent<RectTransform>();
    // Reaches from 570 to 910 below the screen's centre, which leaves 50 free above the lower edge
    // at 960.
    strip = Box(ui, "Strip", {0.5f, 0.5f}, {0, -740}, {1080, 340});
    strip->AddComponent<RectMask>();
    // Runs last because AddTool parents its boxes to strip.
    tools();
}

// Tools stand 150 apart and are 100 wide, so slot 2 lies at x = 400 with a gap of 50 to its
// neighbours. Slot 7 would lie at 1150, past the strip's width of 1080.
DraggingUIElement* MakeupTest::AddTool(game::Tooltype kind, int index, int slot, bool withTip) {
    SceneObject* o =
        Box(strip, "Tool" + std::to_string(slot), {0, 0.5f}, {100.0f + 150.0f * slot, 0}, {100, 300});
    o->AddComponent<UiImage>();
    auto* events = o->AddComponent<PointerEvents>();
    auto* tool = o->AddComponent<DraggingUIElement>();
    tool->selectToolType = kind;
    tool->toolIndex = index;
    // Bound as a scene binds them.
    const TypeInfo* type = Registry::Of(typeid(DraggingUIElement));
    events->onPointerDown.bindings.push_back({o, type, type->Op("OnPointerDownMan"), {}, "down"});
    events->onPointerUp.bindings.push_back({o, type, type->Op("OnPointerUpMan"), {}, "up"});
    if (withTip) Box(o, "Tip", {0.5f, 1}, {0, -10}, {10, 10});
    return tool;
}

// Lays out first so that the position is current. A tool without a tip gives its own position,
// which lets PressTip work on it too.
Vec2 MakeupTest::TipOf(DraggingUIElement* tool) const {
    UiSystem::Layout();
    SceneObject* tip = tool->Tip();
    return tip ? tip->position().xy() : tool->object()->position().xy();
}

void MakeupTest::PressTip(DraggingUIElement* tool) {
    Input::InjectPress(TipOf(tool));
    Step();
}

void MakeupTest::MoveTo(Vec2 screen, int frames) {
    Input::InjectMove(screen);
    Step(frames);
}

void MakeupTest::Release() {
    Input::InjectRelease();
    Step();
}

SpriteRenderer* MakeupTest::Look(const std::string& category, int i) const {
    return rig.Item(category, i)->GetComponent<SpriteRenderer>();
}

// Reads through canvas, so it must not be called once a test has destroyed the canvas.
size_t MakeupTest::Pieces() const {
    return canvas->lipstickParent->childCount() + canvas->eyelashesParent->childCount() +
           canvas->eyebrowsParent->childCount() + canvas->blushesParent->childCount();
}

}  // namespace vel::test
