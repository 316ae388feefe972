#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayoutHook.h"

namespace vel {
namespace {

// The UI components of the object being visited (its RectTransform, its shown graphics, its layout
// hooks), sorted out once per visit.
struct UiComponents {
    RectTransform* rt = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<UiLayoutHook*> hooks;
};

// The UI's layout state and scratch buffers, per engine.
struct UiState : WorldPart {
    Vec2 screenSize{1080, 1920};
    uint64_t pass = 0;
    std::vector<Graphic*> drawList;
    std::vector<const SceneObject*> clipObjects;  // viewports of scroll views
    // One set per depth of the hierarchy, reused from frame to frame.
    std::vector<std::unique_ptr<UiComponents>> stack;
};

UiState& State() {
    return World::Current().Part<UiState>();
}

UiComponents& ComponentsAt(UiState& ui, size_t depth) {
    while (ui.stack.size() <= depth) ui.stack.push_back(std::make_unique<UiComponents>());
    return *ui.stack[depth];
}

void Sort(SceneObject* o, UiComponents& comps) {
    comps.rt = nullptr;
    comps.graphics.clear();
    comps.hooks.clear();
    for (const auto& c : o->components()) {
        if (c->IsDestroyed()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
            if (!comps.rt) comps.rt = rt;
            continue;
        }
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (g->IsActiveAndEnabled()) comps.graphics.push_back(g);
            continue;
        }
        if (auto* h = dynamic_cast<UiLayoutHook*>(c.get()); h && c->IsActiveAndEnabled())
            comps.hooks.push_back(h);
    }
}

}  // namespace

// Where the children of an object are placed: its rectangle in its own unscaled frame (canvas units,
// y up), its pivot in that frame, where the pivot lands on screen and how many pixels a canvas unit
// covers there.
struct UiSystem::Frame {
    Rect rect;
    Vec2 pivotPoint;
    Vec2 pivotScreen;
    Vec2 scale;
    Rect screenRect;
    bool clipped = false;
    Rect clip;
};

void UiSystem::SetScreenSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) State().screenSize = size;
}

Vec2 UiSystem::ScreenSize() {
    return State().screenSize;
}

uint64_t UiSystem::LayoutCount() {
    return State().pass;
}

const std::vector<Graphic*>& UiSystem::DrawList() {
    return State().drawList;
}

bool UiSystem::WasLaidOut(const RectTransform* rt) {
    return rt && rt->laidOut_ && rt->pass_ == State().pass;
}

bool UiSystem::WasLaidOut(const Graphic* g) {
    return g && g->pass_ == State().pass;
}

void UiSystem::Layout() {
    if (Renderer::Current()) SetScreenSize(Draw::ScreenSize());
    UiState& ui = State();
    // A scroll view that moved its content or handle asks for another round, so that what is drawn
    // and hit matches the scroll position; two more rounds settle any chain of such moves.
    for (int round = 0; round < 3; ++round) {
        ++ui.pass;
        ui.drawList.clear();
        ui.clipObjects.clear();
        for (ScrollRect* sr : ScrollRect::Live())
            if (SceneObject* v = sr->ViewportObject()) ui.clipObjects.push_back(v);
        for (Canvas* c : Canvas::Roots()) LayoutCanvas(c);
        bool moved = false;
        for (ScrollRect* sr : ScrollRect::Live()) moved |= sr->AfterLayout();
        if (!moved) break;
    }
}

void UiSystem::LayoutCanvas(Canvas* canvas) {
    SceneObject* o = canvas->object();
    UiState& ui = State();
    const Vec2 screenSize = ui.screenSize;
    float s = canvas->ScaleFor(screenSize);
    canvas->scale_ = s;
    Frame f;
    f.rect = {0, 0, screenSize.x / s, screenSize.y / s};
    f.pivotPoint = {f.rect.w * 0.5f, f.rect.h * 0.5f};
    f.pivotScreen = {screenSize.x * 0.5f, screenSize.y * 0.5f};
    f.scale = {s, s};
    f.screenRect = {0, 0, screenSize.x, screenSize.y};
    f.clip = f.screenRect;
    Vec3 at = o->position();
    if (std::abs(at.x - f.pivotScreen.x) > 1e-3f || std::abs(at.y - f.pivotScreen.y) > 1e-3f)
        o->SetPosition({f.pivotScreen.x, f.pivotScreen.y, at.z});
    // The canvas's own rectangle is the screen; its children are visited as any object's.
    UiComponents& comps = ComponentsAt(ui, 0);
    Sort(o, comps);
    if (RectTransform* rt = comps.rt) {
        rt->layout_ = f.rect;
        rt->pivotPoint_ = f.pivotPoint;
        rt->screenRect_ = f.screenRect;
        rt->pixelScale_ = f.scale;
        rt->writtenLocal_ = o->localPosition();
        rt->laidOut_ = true;
        rt->pass_ = ui.pass;
    }
    for (Graphic* g : comps.graphics) {
        g->screenRect_ = f.screenRect;
        g->pixelScale_ = f.scale;
        g->canvasScale_ = s;
        g->clipped_ = false;
        g->clip_ = f.screenRect;
        g->pass_ = ui.pass;
        ui.drawList.push_back(g);
    }
    for (size_t i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), f, s, 1);
}

void UiSystem::Place(SceneObject* o, RectTransform& rt, const Frame& parent, Frame& f) {
    const Rect& p = parent.rect;
    Vec2 amin{p.x + rt.anchorMin.x * p.w, p.y + rt.anchorMin.y * p.h};
    Vec2 amax{p.x + rt.anchorMax.x * p.w, p.y + rt.anchorMax.y * p.h};
    Vec2 size{amax.x - amin.x + rt.sizeDelta.x, amax.y - amin.y + rt.sizeDelta.y};
    Vec2 ref{Lerp(amin.x, amax.x, rt.pivot.x), Lerp(amin.y, amax.y, rt.pivot.y)};
    Vec2 pivotPoint = ref + rt.anchoredPosition;
    f.rect = {pivotPoint.x - size.x * rt.pivot.x, pivotPoint.y - size.y * rt.pivot.y, size.x, size.y};
    f.pivotPoint = pivotPoint;
    Vec2 d = pivotPoint - parent.pivotPoint;
    f.pivotScreen = {parent.pivotScreen.x + d.x * parent.scale.x,
                     parent.pivotScreen.y - d.y * parent.scale.y};
    Vec3 ls = o->localScale();
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    float w = size.x * f.scale.x, h = size.y * f.scale.y;
    Rect sr{f.pivotScreen.x - rt.pivot.x * w, f.pivotScreen.y - (1 - rt.pivot.y) * h, w, h};
    if (sr.w < 0) {
        sr.x += sr.w;
        sr.w = -sr.w;
    }
    if (sr.h < 0) {
        sr.y += sr.h;
        sr.h = -sr.h;
    }
    f.screenRect = sr;

    // The pivot's place on screen goes into the transform; a place already within a thousandth of a
    // pixel is left alone, so a position code set stays exactly as set.
    Vec3 at = o->position();
    if (std::abs(at.x - f.pivotScreen.x) > 1e-3f || std::abs(at.y - f.pivotScreen.y) > 1e-3f)
        o->SetPosition({f.pivotScreen.x, f.pivotScreen.y, at.z});
    rt.layout_ = f.rect;
    rt.pivotPoint_ = f.pivotPoint;
    rt.screenRect_ = sr;
    rt.pixelScale_ = f.scale;
    rt.writtenLocal_ = o->localPosition();
    rt.laidOut_ = true;
    rt.pass_ = State().pass;
}

void UiSystem::Visit(SceneObject* o, const Frame& parent, float canvasScale, size_t depth) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    UiState& ui = State();
    UiComponents& comps = ComponentsAt(ui, depth);
    Sort(o, comps);
    for (UiLayoutHook* h : comps.hooks) h->BeforeLayout();

    Frame f = parent;
    if (RectTransform* rt = comps.rt) {
        // Code moved the object since the last layout: the move becomes part of anchoredPosition.
        Vec3 local = o->localPosition();
        if (rt->laidOut_ && (local.x != rt->writtenLocal_.x || local.y != rt->writtenLocal_.y)) {
            SceneObject* po = o->parent();
            Vec3 parentLossy = po ? po->lossyScale() : Vec3{1, 1, 1};
            float dx = (local.x - rt->writtenLocal_.x) * parentLossy.x;
            float dy = (local.y - rt->writtenLocal_.y) * parentLossy.y;
            if (parent.scale.x != 0) rt->anchoredPosition.x += dx / parent.scale.x;
            if (parent.scale.y != 0) rt->anchoredPosition.y -= dy / parent.scale.y;
        }
        Place(o, *rt, parent, f);
        // A layout group that sizes itself to its children is placed again at its new size.
        bool resized = false;
        for (UiLayoutHook* h : comps.hooks) resized |= h->ArrangeChildren({f.rect.w, f.rect.h});
        if (resized) Place(o, *rt, parent, f);
    }
    Vec2 pivot = comps.rt ? comps.rt->pivot : Vec2{0.5f, 0.5f};
    for (Graphic* g : comps.graphics) {
        g->screenRect_ = f.screenRect;
        g->pixelScale_ = f.scale;
        g->canvasScale_ = canvasScale;
        g->pivot_ = pivot;
        g->clipped_ = parent.clipped && !g->ignoreParentClip;
        g->clip_ = g->clipped_ ? parent.clip : Rect{0, 0, ui.screenSize.x, ui.screenSize.y};
        g->pass_ = ui.pass;
        ui.drawList.push_back(g);
    }
    bool clips = std::find(ui.clipObjects.begin(), ui.clipObjects.end(), o) != ui.clipObjects.end();
    for (UiLayoutHook* h : comps.hooks) clips |= h->ClipsChildren();
    if (clips) {
        f.clip = parent.clipped ? parent.clip.Intersect(f.screenRect) : f.screenRect;
        f.clipped = true;
    }
    for (size_t i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), f, canvasScale, depth + 1);
}

}  // namespace vel
