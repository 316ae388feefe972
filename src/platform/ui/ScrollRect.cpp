/*
 * Scrolls a content rectangle inside a viewport by changing its anchoredPosition. Dragging and the
 * wheel move the content at once and unclamped, while positions set, reveals and scroll bar
 * changes wait for AfterLayout. That pass works on the screen rectangles just laid out: it gathers
 * the requests, picks one allowed place per scrolled axis, moves the content there, and then
 * brings the normalized position and the bars in line. Its result tells whether the layout has to
 * run again.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EnabledList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

bool Near(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

}  // namespace

VEL_REGISTER(ScrollRect);

void ScrollRect::Describe(Schema<ScrollRect>& s) {
    s.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

using ScrollViews = EnabledList<ScrollRect>;

const std::vector<ScrollRect*>& ScrollRect::Live() {
    return ScrollViews::Items();
}

void ScrollRect::OnEnable() {
    ScrollViews::Add(this);
}

void ScrollRect::OnDisable() {
    ScrollViews::Remove(this);
}

void ScrollRect::OnDestroy() {
    ScrollViews::Remove(this);
}

// Until AfterLayout runs, normalizedPosition() keeps the old value. A request made before the
// content is laid out stays pending, since AfterLayout returns early without clearing it.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    pendingX_ = Clamp01(p.x);
    pendingY_ = Clamp01(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    pendingX_ = Clamp01(x);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    pendingY_ = Clamp01(y);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

SceneObject* ScrollRect::ViewportObject() const {
    RectTransform* v = View();
    return v ? v->object() : nullptr;
}

// anchoredPosition is measured in the parent's frame, so the parent's scale converts pixels, not
// the content's own. Zero, as before the first layout, becomes 1 because MoveContent divides by
// it.
Vec2 ScrollRect::ParentScale() const {
    RectTransform* c = content.get();
    SceneObject* parent = c ? c->object()->parent() : nullptr;
    auto* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Vec2 s = prt ? prt->pixelScale() : c ? c->pixelScale() : Vec2{1, 1};
    return {s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1};
}

void ScrollRect::MoveContent(float dx, float dy) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 s = ParentScale();
    // Screen y grows downwards, canvas y upwards.
    c->anchoredPosition = c->anchoredPosition + Vec2{dx / s.x, -dy / s.y};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    MoveContent(horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    // Scrolling up (away) shows what lies above: the content moves down.
    Vec2 s = ParentScale();
    float d = e.scroll * scrollSensitivity;
    // The wheel drives one axis, the vertical one if both scroll. MoveContent takes pixels, hence
    // the scaling: one notch at sensitivity 40 and scale 2 is 80 pixels, or 40 canvas units.
    if (vertical)
        MoveContent(0, d * s.y);
    else if (horizontal)
        MoveContent(d * s.x, 0);
}

// A bar not yet written to counts only if it changed since its creation, so its initial value does
// not override the content's position. Afterwards exact comparison works, because lastWritten is a
// copy of the bar's own value.
void ScrollRect::ReadBar(Scrollbar* bar, float lastWritten, std::optional<float>& pending) {
    if (!bar) return;
    bool changed = lastWritten < 0 ? bar->ChangedSinceCreated() : bar->value != lastWritten;
    if (changed) pending = bar->reversed() ? 1 - Clamp01(bar->value) : Clamp01(bar->value);
}

bool ScrollRect::WriteBar(Scrollbar* bar, float position, float size, float& lastWritten) {
    if (!bar) return false;
    float v = bar->reversed() ? 1 - position : position;
    bool changed = !Near(bar->value, v) || !Near(bar->size, size);
    if (changed) {
        bar->value = v;
        bar->size = size;
    }
    // Stores what the bar holds, not v: when the two are merely near, storing v would make the
    // next ReadBar see a move nobody made.
    lastWritten = bar->value;
    return changed;
}

bool ScrollRect::ShowBar(Scrollbar* bar, bool needed, bool& hid) {
    if (!bar) return false;
    SceneObject* o = bar->object();
    if (!needed && o->activeSelf()) {
        o->SetActive(false);
        hid = true;
        return true;
    }
    // Only a bar this view hid comes back: one the scene or the game hid stays hidden.
    if (needed && hid && !o->activeSelf()) {
        o->SetActive(true);
        hid = false;
        return true;
    }
    // The bar is needed and already active, so any earlier hiding by this view is over; if the
    // game hides it later, it stays hidden.
    if (needed) hid = false;
    return false;
}

void ScrollRect::Reveal(RectTransform& target) {
    reveal_ = Ref<RectTransform>(&target);
}

Vec2 ScrollRect::RevealShift(const Rect& vr) const {
    RectTransform* t = reveal_.get();
    if (!t || !UiSystem::WasLaidOut(t)) return {};
    const Rect& tr = t->screenRect();
    // How far the content moves (screen pixels) to bring [lo, lo + size) inside [viewLo, viewLo + view).
    auto along = [](float lo, float size, float viewLo, float view) {
        // With a view from 0 to 100, a target at 150 of size 50 ends at 200 and gives -100, just
        // enough to bring its far edge in.
        if (lo < viewLo || size > view) return viewLo - lo;
        if (lo + size > viewLo + view) return viewLo + view - (lo + size);
        return 0.0f;
    };
    return {horizontal && !pendingX_ ? along(tr.x, tr.w, vr.x, vr.w) : 0,
            vertical && !pendingY_ ? along(tr.y, tr.h, vr.y, vr.h) : 0};
}

bool ScrollRect::AfterLayout() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || c == v || !UiSystem::WasLaidOut(c) || !UiSystem::WasLaidOut(v)) return false;
    Scrollbar* hbar = horizontal ? horizontalScrollbar.get() : nullptr;
    Scrollbar* vbar = vertical ? verticalScrollbar.get() : nullptr;
    // The bars are read before RevealShift, which skips axes with a pending position. A moved bar
    // also replaces a position set by code.
    ReadBar(hbar, barX_, pendingX_);
    ReadBar(vbar, barY_, pendingY_);

    const Rect& vr = v->screenRect();
    Rect cr = c->screenRect();
    // A reveal asked for moves the content first (cr is where it would stand); the clamp below keeps
    // it within its edges.
    const Vec2 shift = RevealShift(vr);
    if (reveal_ && UiSystem::WasLaidOut(reveal_.get())) reveal_ = {};
    cr.x += shift.x;
    cr.y += shift.y;
    float hiddenX = cr.w - vr.w, hiddenY = cr.h - vr.h;
    float dx = 0, dy = 0;
    if (horizontal) {
        // Position p puts the content's left edge p * hiddenX before the viewport's. Testing for
        // content that fits first also keeps the clamp's lower bound below its upper one.
        float x = hiddenX <= 0 ? vr.x
                  : pendingX_  ? vr.x - *pendingX_ * hiddenX
                               : std::clamp(cr.x, vr.x - hiddenX, vr.x);
        dx = x - cr.x;
    }
    if (vertical) {
        // Screen y grows downwards, so 1 is the top: with the view at 0 and 200 pixels hidden,
        // 0.25 gives y = -150.
        float y = hiddenY <= 0 ? vr.y
                  : pendingY_  ? vr.y - (1 - *pendingY_) * hiddenY
                               : std::clamp(cr.y, vr.y - hiddenY, vr.y);
        dy = y - cr.y;
    }
    // Cleared on both axes, so a position set on an axis that does not scroll is dropped rather
    // than applied later.
    pendingX_.reset();
    pendingY_.reset();
    // cr already contains the reveal's shift, so the content moves by shift plus correction, while
    // cr below takes only the correction. The threshold keeps rounding noise from asking for
    // another layout.
    const float mx = shift.x + dx, my = shift.y + dy;
    bool moved = std::abs(mx) > 1e-3f || std::abs(my) > 1e-3f;
    if (moved) MoveContent(mx, my);
    cr.x += dx;
    cr.y += dy;

    // The inverse of the placement above, taken from where the content will stand: y = -150 with
    // 200 hidden gives 0.25 again.
    Vec2 n{hiddenX > 0 ? Clamp01((vr.x - cr.x) / hiddenX) : 0,
           hiddenY > 0 ? Clamp01(1 - (vr.y - cr.y) / hiddenY) : 1};
    // The first pass only records the position, without an event.
    bool changed = synced_ && (!Near(n.x, normalized_.x) || !Near(n.y, normalized_.y));
    normalized_ = n;
    synced_ = true;
    bool bars = WriteBar(hbar, n.x, hiddenX > 0 ? vr.w / cr.w : 1, barX_);
    bars |= WriteBar(vbar, n.y, hiddenY > 0 ? vr.h / cr.h : 1, barY_);
    // Less than half a pixel out of view is nothing to scroll.
    bars |= ShowBar(hbar, hiddenX > 0.5f, hidX_);
    bars |= ShowBar(vbar, hiddenY > 0.5f, hidY_);
    // Invoked after the pending values are cleared and the bars written, so a position set by a
    // listener is kept for a later pass.
    if (changed) onValueChanged.Invoke();
    return moved || bars;
}

void ScrollRect::Inspect(StateReport& out) const {
    out.Set("normalizedPosition", std::vector<double>{normalized_.x, normalized_.y});
}

}  // namespace vel
