/*
 * Keeps the enabled canvases of a world and gives the ones to draw, in order, along with their
 * scale for a screen. OnEnable lists a canvas and stamps it with a rising serial; Roots filters
 * that list and sorts it by sortingOrder, then serial. The serial is renewed at each enable, so a
 * canvas hidden and shown again comes above its equals.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EnabledList.h"

namespace vel {
namespace {

using Canvases = EnabledList<Canvas>;

// Roots()'s answer, kept from call to call.
struct CanvasRoots : WorldPart {
    std::vector<Canvas*> roots;
};

// Orders canvases of equal sorting order by when they were enabled.
struct EnableSerial : WorldPart {
    unsigned long next = 1;
};

}  // namespace

VEL_REGISTER(Canvas);

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float match = Clamp01(matchWidthOrHeight);
    // Blending logarithms lets doubling and halving cancel out: a 2160 x 960 screen over 1080 x
    // 1920 gives w = 1 and h = -1, so a match of 0.5 gives scale 1.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(w, h, match));
}

Vec2 Canvas::SizeFor(Vec2 screen) const {
    float s = ScaleFor(screen);
    return {screen.x / s, screen.y / s};
}

void Canvas::OnEnable() {
    Canvases::Add(this);
    enableSerial_ = World::Current().Part<EnableSerial>().next++;
}

void Canvas::OnDisable() {
    Canvases::Remove(this);
}

void Canvas::OnDestroy() {
    Canvases::Remove(this);
}

const std::vector<Canvas*>& Canvas::Roots() {
    std::vector<Canvas*>& roots = World::Current().Part<CanvasRoots>().roots;
    roots.clear();
    for (Canvas* c : Canvases::Items()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (SceneObject* p = c->object()->parent(); p && !nested; p = p->parent()) {
            auto* outer = p->GetComponent<Canvas>();
            // A disabled outer canvas does not count, so the canvas inside it becomes a root.
            nested = outer && outer->enabled();
        }
        if (!nested) roots.push_back(c);
    }
    // Enable serials are unique, so this order is total and needs no stable (allocating) sort.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return roots;
}

}  // namespace vel
