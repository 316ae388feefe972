/*
 * Carries a make-up tool from its list over the face, or lets a tapped tool be applied by a tap on
 * a face area. A press picks the item through MainGameScript, points the Scratch canvas at the
 * tool's tip and starts the drag; each update then decides, from what lies under the tip, whether
 * the canvas may draw. A normal release, a pause and a lost release all end in OnPointerUpMan,
 * which stops the canvas, finishes the shade and records the look. The tools share the canvas, the
 * stored index of the last tool and the single chosen tool.
 */
#include "game/makeup/DraggingUIElement.h"

#include <algorithm>

#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "game/makeup/Scratch.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace vel::game {

namespace {
constexpr float kBlushPerSecond = 0.3f;  // alpha gained per second of rubbing
constexpr float kChosenScale = 1.15f;    // a chosen tool stands this much larger in its list

}  // namespace

void DraggingUIElement::Describe(Schema<DraggingUIElement>& s) {
    using D = DraggingUIElement;
    std::vector<std::pair<std::string, Tooltype>> kinds;
    // The names come from kToolKinds, so a kind added to that table can be named in scene files as
    // well.
    for (const ToolKind& k : kToolKinds) kinds.emplace_back(k.name, k.kind);
    s.Enum("selectToolType", &D::selectToolType, std::move(kinds))
        .Field("toolIndex", &D::toolIndex)
        .Field("dragging", &D::dragging)
        .Field("originalPosition", &D::originalPosition)
        .Field("startPosX", &D::startPosX)
        .Field("startPosY", &D::startPosY)
        .Op("OnPointerDownMan", &D::OnPointerDownMan)
        .Op("OnPointerUpMan", &D::OnPointerUpMan)
        .Op("SelectTool", &D::SelectTool)
        .Op("RemoveTool", &D::RemoveTool)
        .Op("ApplyTool", &D::ApplyTool);
    DescribeChecks(s);
}
VEL_REGISTER(DraggingUIElement);

SceneObject* DraggingUIElement::Tip() const {
    return object()->GetChild(0);
}

void DraggingUIElement::OnPointerDownMan() {
    LookHistory::StrokeStarted();
    SetClipped(false);
    // Saved before the first move, since the release puts the tool back here.
    originalPosition = object()->localPosition();
    const Vec2 pointer = Input::PointerScreen();
    const Vec3 at = object()->position();
    // Keeps the grip point: a pointer at x 500 on a tool at x 480 gives 20, and Drag subtracts it
    // so the tool does not jump under the pointer.
    startPosX = pointer.x - at.x;
    startPosY = pointer.y - at.y;
    dragging = true;
    // False when the press came through the operation with no pointer down; OnUpdate then does not
    // take the missing pointer for a lost release.
    pointerBacked_ = Input::PointerHeld();
    pressedAt_ = pointer;
    travel_ = 0;
    reachedFace_ = false;
    Choose(nullptr);
    SelectTool();
    // Another index than the last stroke's puts the item behind the mask, so it shows only where
    // the canvas has painted until the release.
    if (toolIndex != PlayerPrefs::GetInt(PrefKeys::PrevTool)) RemoveTool();
}

void DraggingUIElement::OnPointerUpMan() {
    // Only a held tool is released: a pointer-up that follows a stroke already ended (the app was
    // paused mid-stroke) would apply the shade a second time.
    if (!dragging) return;
    SetClipped(true);
    object()->SetLocalPosition(originalPosition);
    dragging = false;
    pointerBacked_ = false;
    if (Scratch* canvas = Scratch::instance.get()) {
        canvas->canDraw = false;
        // The painted pieces can go because ApplyTool, called next, shows a masked item without
        // its mask.
        canvas->DeleteAllChildrenUnconditionally();
    }
    ApplyTool();
    PlayerPrefs::SetInt(PrefKeys::PrevTool, toolIndex);
    // A tap is a real release that never reached a matching face area and never strayed beyond
    // kTapSlop. missed_ is read here before it is cleared for the next stroke.
    const bool tapped = !missed_ && !reachedFace_ && travel_ <= kTapSlop;
    missed_ = false;
    if (tapped && object()->activeInHierarchy()) Choose(this);
    LookHistory::Record();
}

// Puts the previous tool back to its own size before the new one grows, so one tool at most stands
// enlarged. Null only clears the choice.
void DraggingUIElement::Choose(DraggingUIElement* tool) {
    DraggingUIElement* before = chosen.get();
    if (before == tool) return;
    if (before) before->object()->SetLocalScale(before->restScale_);
    chosen.Set(tool);
    if (!tool) return;
    // Taken while the tool is unscaled; the early return for the same tool keeps the factor from
    // building up, 1.15 rather than 1.3225 after two calls.
    tool->restScale_ = tool->object()->localScale();
    const Vec3 s = tool->restScale_;
    tool->object()->SetLocalScale({s.x * kChosenScale, s.y * kChosenScale, s.z});
}

// Does a whole stroke at once. False means the tool is in use or the area belongs to another kind,
// and nothing has changed.
bool DraggingUIElement::ApplyByTap(SceneObject& area) {
    if (dragging || area.tag != AreaTag(selectToolType)) return false;
    SelectTool();
    if (KindOf(selectToolType).rubbedIn) {
        // Rubbed in to the full: the strength a long enough stroke reaches.
        SceneObject* item = Item();
        // Has to follow SelectTool, whose pick may reset the alpha to 0.
        if (auto* look = item ? item->GetComponent<SpriteRenderer>() : nullptr) look->color.a = 1;
    }
    if (Scratch* canvas = Scratch::instance.get()) {
        canvas->canDraw = false;
        canvas->DeleteAllChildrenUnconditionally();
    }
    ApplyTool();
    PlayerPrefs::SetInt(PrefKeys::PrevTool, toolIndex);
    LookHistory::Record();
    return true;
}

void DraggingUIElement::OnUpdate() {
    if (!dragging) return;
    // The pointer was let go and the tool never heard of it (the release went elsewhere, or the
    // window lost it): the stroke ends here rather than painting on.
    if (pointerBacked_ && !Input::PointerHeld()) {
        EndMissedRelease();
        return;
    }
    Drag();
}

void DraggingUIElement::OnAppPause(bool paused) {
    if (paused) EndMissedRelease();
}

void DraggingUIElement::OnDisable() {
    // Comes before the dragging test because a chosen tool is normally at rest, and its size still
    // has to be put back.
    if (chosen.get() == this) Choose(nullptr);
    if (!dragging) return;
    // While its scene is being torn down the canvas and the items may be gone already.
    if (object()->IsDestroyed()) {
        // Drops only the flag: no shade is applied and no history step is recorded.
        dragging = false;
        return;
    }
    EndMissedRelease();
}

void DraggingUIElement::EndMissedRelease() {
    if (!dragging) return;
    Log::Info("DraggingUIElement: " + object()->Path() + " stroke ended without a release");
    // Set before the release is run, so that a short stroke cut off this way is not taken for a
    // tap.
    missed_ = true;
    OnPointerUpMan();
}

// The pick and the canvas setup are independent: without a MainGameScript the canvas still gets
// its target and layer.
void DraggingUIElement::SelectTool() {
    if (MainGameScript* game = MainGameScript::instance.get())
        game->Pick(KindOf(selectToolType).category, toolIndex);
    else
        Log::Error("DraggingUIElement: no MainGameScript in this scene to pick " + object()->Path());
    Scratch* canvas = Scratch::instance.get();
    if (!canvas) {
        Log::Error("DraggingUIElement: no Scratch canvas in this scene for " + object()->Path());
        return;
    }
    if (SceneObject* tip = Tip())
        canvas->targetPosition = tip;
    else
        Log::Error("DraggingUIElement: " + object()->Path() + " has no tip (first child)");
    canvas->SelectLayer(selectToolType);
}

// Finds the item by the tool's kind and index; a missing scene component, an index out of range
// and an unset entry all log an error and give null.
SceneObject* DraggingUIElement::Item() const {
    MainGameScript* game = MainGameScript::instance.get();
    const std::vector<Ref<SceneObject>>* items =
        game ? &game->Items(KindOf(selectToolType).category) : nullptr;
    if (!items || toolIndex < 0 || static_cast<size_t>(toolIndex) >= items->size() ||
        !(*items)[static_cast<size_t>(toolIndex)]) {
        Log::Error("DraggingUIElement: " + object()->Path() + " has toolIndex " + std::to_string(toolIndex) +
                   ", which is no " + std::string(KindOf(selectToolType).name) + " item");
        return nullptr;
    }
    return (*items)[static_cast<size_t>(toolIndex)].get();
}

void DraggingUIElement::RemoveTool() {
    // Rubbed-in kinds carry their strength in the alpha, so the mask setting is left alone here
    // and in ApplyTool.
    if (KindOf(selectToolType).rubbedIn) return;
    SceneObject* item = Item();
    if (auto* look = item ? item->GetComponent<SpriteRenderer>() : nullptr)
        look->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
}

void DraggingUIElement::ApplyTool() {
    if (KindOf(selectToolType).rubbedIn) return;
    SceneObject* item = Item();
    if (auto* look = item ? item->GetComponent<SpriteRenderer>() : nullptr)
        look->maskInteraction = SpriteMaskInteraction::None;
}

// Clipping is off while the tool is held, so that it stays visible outside its list.
void DraggingUIElement::SetClipped(bool clipped) {
    if (auto* image = GetComponent<UiImage>()) image->ignoreParentClip = !clipped;
}

void DraggingUIElement::Drag() {
    const Vec2 pointer = Input::PointerScreen();
    // Keeps the greatest distance, not the last: a drag 300 away and back to 2 still counts as
    // 300, so it is no tap.
    travel_ = std::max(travel_, (pointer - pressedAt_).Length());
    object()->SetPosition({pointer.x - startPosX, pointer.y - startPosY, 0});
    Scratch* canvas = Scratch::instance.get();
    SceneObject* tip = Tip();
    if (!canvas || !tip) return;  // both were reported at the press
    // Tests the point under the tip, not under the pointer, after converting it from screen to
    // world.
    Collider2D* hit = Physics2D::OverlapPoint(ScreenWorld::ToWorld(tip->position().xy()));
    if (!hit) {
        canvas->canDraw = false;
        return;
    }
    // The kind whose face area the tip is over, and whether the canvas is on that kind's layer.
    const ToolKind* area = nullptr;
    for (const ToolKind& k : kToolKinds) {
        if (hit->object()->tag == AreaTag(k.kind)) area = &k;
    }
    // Paints only where the area's kind matches the canvas's current layer, so crossing another
    // kind's area leaves no marks.
    if (area && canvas->Paints(area->kind) && !area->rubbedIn) {
        canvas->canDraw = true;
        reachedFace_ = true;
    } else if (area && canvas->Paints(area->kind)) {
        reachedFace_ = true;
        // The blush on the rubbed area grows stronger; above 1 it simply stays fully opaque.
        if (auto* look = hit->object()->GetComponent<SpriteRenderer>()) {
            // Scaled by frame time, so the pace does not depend on the frame rate: from 0, full
            // strength takes about 3.3 seconds.
            look->color.a += kBlushPerSecond * static_cast<float>(Time::Delta());
        } else if (!warned_) {
            Log::Error("DraggingUIElement: the " + std::string(area->name) + " area " +
                       hit->object()->Path() + " has no SpriteRenderer");
            // Keeps the error to one entry per tool, as this branch is reached again on every
            // frame of the rubbing.
            warned_ = true;
        }
    } else {
        canvas->canDraw = false;
    }
}

void DraggingUIElement::Inspect(StateReport& out) const {
    out.Set("selectToolType", std::string(KindOf(selectToolType).name));
    out.Set("toolIndex", static_cast<double>(toolIndex));
    out.Set("dragging", dragging);
    out.Set("chosen", chosen.get() == this);
    auto* image = GetComponent<UiImage>();
    // A tool without an image reports as clipped.
    out.Set("clipped", !(image && image->ignoreParentClip));
    out.Set("originalPosition",
            std::vector<double>{originalPosition.x, originalPosition.y, originalPosition.z});
}

}  // namespace vel::game
