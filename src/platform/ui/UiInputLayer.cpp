/*
 * Turns pointer, wheel and key input into calls on the UI's controls. For a pointer event it lays
 * the UI out, raycasts for a graphic, climbs from it with HandlerFor to the nearest object that
 * handles the event, and delivers through Send. A press goes through Press, Move and Release in
 * that order; they share the pressed and dragged objects, the flags and the last position, which
 * Release resets. Keys go to the focused InputField first and otherwise to shortcut or back-key
 * buttons.
 */
#include "platform/ui/UiInputLayer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ui/BackKey.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShortcutKey.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

PointerHandler* HandlerOf(Component* c, unsigned kind) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(c);
    return h && (h->HandledPointerEvents() & kind) ? h : nullptr;
}

// An object counts as being within itself.
bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool IsControl(const SceneObject* o) {
    for (const auto& c : o->components()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
    }
    return false;
}

}  // namespace

void UiInputLayer::Layout() {
    UiSystem::Layout();
}

// delta is taken from lastPos_, so callers build the data before they move lastPos_ on.
PointerEventData UiInputLayer::Data(Vec2 at) const {
    PointerEventData d;
    d.position = at;
    d.pressPosition = pressPos_;
    d.delta = at - lastPos_;
    return d;
}

// Climbing lets a press on a button's label find the button. The nearest handler wins, and an
// inactive object on the way ends the search.
SceneObject* UiInputLayer::HandlerFor(SceneObject* from, unsigned kind) {
    for (SceneObject* o = from; o; o = o->parent()) {
        if (!o->activeInHierarchy()) return nullptr;
        for (const auto& c : o->components())
            if (HandlerOf(c.get(), kind)) return o;
    }
    return nullptr;
}

// Calls `call` on every handler of `kind` on the object; a handler may destroy or hide things, so
// each is checked again just before its turn.
template <class F>
void UiInputLayer::Send(SceneObject* target, unsigned kind, F&& call) {
    if (!target) return;
    // The handlers are gathered first, on the stack for the usual few (a drag sends every frame), so
    // a handler that adds or removes components doesn't disturb the walk.
    constexpr size_t kInline = 8;
    // Refs let a component destroyed by an earlier handler be noticed at its turn. Order is kept
    // across both containers: of ten handlers, eight go here and two into the vector, which is
    // delivered second.
    std::array<Ref<Component>, kInline> few;
    std::vector<Ref<Component>> more;
    size_t count = 0;
    for (const auto& c : target->components()) {
        if (!HandlerOf(c.get(), kind)) continue;
        if (count < kInline)
            few[count] = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
        ++count;
    }
    auto deliver = [&](const Ref<Component>& ref) {
        Component* c = ref.get();
        if (PointerHandler* h = c ? HandlerOf(c, kind) : nullptr) call(*h);
    };
    for (size_t i = 0; i < std::min(count, kInline); ++i) deliver(few[i]);
    for (const auto& ref : more) deliver(ref);
}

bool UiInputLayer::Press(Vec2 at) {
    if (pressed_) Release(lastPos_);  // a second press without a release ends the first
    UiSystem::Layout();
    Graphic* hit = UiSystem::Raycast(at);
    SceneObject* over = hit ? hit->object() : nullptr;
    SceneObject* down = over ? HandlerFor(over, PointerHandler::kDown) : nullptr;
    // A control that handles only clicks still becomes the target, so it can be clicked on
    // release, but it gets no OnPointerDown.
    SceneObject* target = down ? down : over ? HandlerFor(over, PointerHandler::kClick) : nullptr;

    // Pressing anywhere but on the focused field (the world included) ends its edit.
    if (InputField* f = InputField::Focused(); f && f->object() != target) f->EndEdit();
    // Leaves before any press state is set, so the Move and Release that follow start no drag and
    // no click.
    if (!hit) return false;

    pressed_ = true;
    pressPos_ = lastPos_ = at;
    dragging_ = false;
    press_ = target;
    drag_ = HandlerFor(over, PointerHandler::kDrag);
    clickable_ = target != nullptr;
    PointerEventData d = Data(at);
    Send(down, PointerHandler::kDown, [&](PointerHandler& h) { h.OnPointerDown(d); });
    return true;
}

void UiInputLayer::Hover(Vec2 at) {
    UiSystem::Layout();
    Graphic* hit = UiSystem::Raycast(at);
    SceneObject* now = hit ? HandlerFor(hit->object(), PointerHandler::kHover) : nullptr;
    SceneObject* before = hover_.get();
    // Nothing is sent while the pointer stays over the same handler. On a change, the old object
    // hears its exit before the new one hears its enter.
    if (now == before) return;
    hover_ = now;
    PointerEventData d = Data(at);
    Send(before, PointerHandler::kHover, [&](PointerHandler& h) { h.OnPointerExit(d); });
    Send(now, PointerHandler::kHover, [&](PointerHandler& h) { h.OnPointerEnter(d); });
}

void UiInputLayer::Move(Vec2 at) {
    Hover(at);
    if (!pressed_) return;
    // The distance is measured from the press point, not the last move, so slow movement adds up.
    // With a threshold of 10, an offset of (6, 8) is just enough.
    if (!dragging_ && drag_ && (at - pressPos_).Length() >= dragThreshold) {
        UiSystem::Layout();
        dragging_ = true;
        PointerEventData d = Data(at);
        SceneObject* dragTarget = drag_.get();
        // When one object takes both the press and the drag, it keeps its press and can still be
        // clicked if released over itself.
        if (press_.get() != dragTarget) {
            // The drag belongs to another control (a scroll view around a button): the button is
            // released without a click.
            SceneObject* p = press_.get();
            press_ = nullptr;
            clickable_ = false;
            Send(p, PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
        }
        // Read again from drag_, since the OnPointerUp just sent may have destroyed the object.
        Send(drag_.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnBeginDrag(d); });
    }
    if (dragging_) {
        PointerEventData d = Data(at);
        Send(drag_.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(d); });
    }
    // Updated last, so the events above carry the step since the previous move; the first drag
    // event does not cover the whole way from the press.
    lastPos_ = at;
}

void UiInputLayer::Release(Vec2 at) {
    if (!pressed_) return;
    // A release at a new place is played as a move first, so a quick swipe with no moves in
    // between can still become a drag.
    if (!(at == lastPos_)) Move(at);
    UiSystem::Layout();
    // Cleared before the handlers run, so a Release called from one of them returns at once.
    pressed_ = false;
    PointerEventData d = Data(at);
    SceneObject* p = press_.get();
    Send(p, PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
    if (p && clickable_) {
        // Laid out and raycast afresh because OnPointerUp may have changed the UI. The click needs
        // the same object still under the pointer, so sliding off a button before letting go
        // cancels it.
        UiSystem::Layout();
        Graphic* hit = UiSystem::Raycast(at);
        SceneObject* under = hit ? HandlerFor(hit->object(), PointerHandler::kClick) : nullptr;
        if (under == p) Send(p, PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(d); });
    }
    if (dragging_) Send(drag_.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnEndDrag(d); });
    press_ = drag_ = nullptr;
    dragging_ = clickable_ = false;
    lastPos_ = at;
}

void UiInputLayer::Wheel(Vec2 at, float notches) {
    UiSystem::Layout();
    Graphic* hit = UiSystem::Raycast(at);
    SceneObject* target = hit ? HandlerFor(hit->object(), PointerHandler::kScroll) : nullptr;
    PointerEventData d = Data(at);
    // Turning the wheel is not pointer movement, so the delta is zeroed and lastPos_ stays as it
    // was.
    d.delta = {0, 0};
    d.scroll = notches;
    Send(target, PointerHandler::kScroll, [&](PointerHandler& h) { h.OnScroll(d); });
}

void UiInputLayer::Text(const std::string& text) {
    if (InputField* f = InputField::Focused()) f->TypeText(text);
}

bool UiInputLayer::KeyPress(Key key) {
    // A focused field takes every key, even one it has no use for, so shortcuts and the back key
    // wait until the edit ends.
    if (InputField* f = InputField::Focused()) {
        f->HandleKey(key);
        return true;
    }
    // Escape is the phone's back button: the topmost shown back-key button takes it.
    if (key == Key::Undo || key == Key::Redo) return ShortcutKey::Press(key);
    return key == Key::Escape && BackKey::Press();
}

bool UiInputLayer::WantsText() const {
    return InputField::Focused() != nullptr;
}

void UiInputLayer::TextFields(std::vector<Rect>& screen) const {
    screen.clear();
    for (InputField* field : InputField::Enabled()) {
        RectTransform* rt = field->object()->GetComponent<RectTransform>();
        if (field->interactable && field->object()->activeInHierarchy() && rt && UiSystem::WasLaidOut(rt))
            screen.push_back(rt->screenRect());
    }
}

bool UiInputLayer::TextArea(Rect& screen) const {
    InputField* field = InputField::Focused();
    RectTransform* rt = field ? field->object()->GetComponent<RectTransform>() : nullptr;
    // With no focused field, `screen` is left untouched.
    if (!rt) return false;
    screen = rt->screenRect();
    return true;
}

SceneObject* UiInputLayer::ObjectAt(Vec2 screen) {
    Graphic* hit = UiSystem::Raycast(screen);
    return hit ? hit->object() : nullptr;
}

InputLayer::Target UiInputLayer::CentreOf(SceneObject* o, Vec2& out, std::string& why) {
    auto* rt = o->GetComponent<RectTransform>();
    // NotMine means this is no UI control and leaves `why` unset; Unreachable means it is one that
    // can't be tapped now, with the reason in `why`.
    if (!rt || !IsControl(o)) return Target::NotMine;
    const std::string path = o->Path();
    if (!UiSystem::WasLaidOut(rt)) {
        why = path + " is not on a shown canvas";
        return Target::Unreachable;
    }
    Vec2 screen = UiSystem::ScreenSize();
    Rect visible = rt->screenRect().Intersect({0, 0, screen.x, screen.y});
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && UiSystem::WasLaidOut(g) && g->clipped()) visible = visible.Intersect(g->clipRect());
    }
    if (visible.w <= 0 || visible.h <= 0) {
        why = path + " is out of sight (off screen or clipped away)";
        return Target::Unreachable;
    }
    // The centre of the visible part, not of the whole: a control 200 wide starting at x = -100
    // shows from 0 to 100 and is tapped at 50.
    Vec2 centre{visible.x + visible.w * 0.5f, visible.y + visible.h * 0.5f};
    Graphic* hit = UiSystem::Raycast(centre);
    if (!hit) {
        why = path + " has nothing there that takes the pointer";
        return Target::Unreachable;
    }
    // A hit on a child, such as a button's label, counts as reaching the control.
    if (!Within(hit->object(), o)) {
        why = "a tap at the centre of " + path + " would reach " + hit->object()->Path();
        return Target::Unreachable;
    }
    out = centre;
    return Target::Found;
}

}  // namespace vel
