#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

InputSystem* current = nullptr;

PointerHandler* HandlerOf(Component* c, unsigned kind) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(c);
    return h && (h->HandledPointerEvents() & kind) ? h : nullptr;
}

}  // namespace

InputSystem::InputSystem(bool window) : window_(window) {
    current = this;
    vel::Input::Reset();
}

InputSystem::~InputSystem() {
    if (current == this) current = nullptr;
}

InputSystem* InputSystem::Current() {
    return current;
}

void InputSystem::PlatformEvents() {
    if (window_) PollWindow();
    frame_ = vel::Input::BeginFrame();
}

void InputSystem::Input() {
    for (const auto& e : frame_) Dispatch(e);
    frame_.clear();
    UpdateTextInput();
}

void InputSystem::Dispatch(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Press:
            Press(e.position);
            break;
        case InputEvent::Kind::Move:
            Move(e.position);
            break;
        case InputEvent::Kind::Release:
            Release(e.position);
            break;
        case InputEvent::Kind::Wheel:
            Wheel(e.position, e.wheel);
            break;
        case InputEvent::Kind::Text:
            if (InputField* f = InputField::Focused()) f->TypeText(e.text);
            break;
        case InputEvent::Kind::Key:
            if (InputField* f = InputField::Focused()) f->HandleKey(e.key);
            break;
    }
}

PointerEventData InputSystem::Data(Vec2 at) const {
    PointerEventData d;
    d.position = at;
    d.pressPosition = pressPos_;
    d.delta = at - lastPos_;
    return d;
}

SceneObject* InputSystem::HandlerFor(SceneObject* from, unsigned kind) {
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
void InputSystem::Send(SceneObject* target, unsigned kind, F&& call) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (HandlerOf(c.get(), kind)) handlers.emplace_back(c.get());
    for (const auto& ref : handlers) {
        Component* c = ref.get();
        if (PointerHandler* h = c ? HandlerOf(c, kind) : nullptr) call(*h);
    }
}

void InputSystem::Press(Vec2 at) {
    if (pressed_) Release(lastPos_);  // a second press without a release ends the first
    UiSystem::Layout();
    pressed_ = true;
    pressPos_ = lastPos_ = at;
    dragging_ = false;
    Graphic* hit = UiSystem::Raycast(at);
    overUi_ = hit != nullptr;
    SceneObject* over = hit ? hit->object() : nullptr;
    SceneObject* down = over ? HandlerFor(over, PointerHandler::kDown) : nullptr;
    SceneObject* target = down ? down : over ? HandlerFor(over, PointerHandler::kClick) : nullptr;
    press_ = target;
    drag_ = over ? HandlerFor(over, PointerHandler::kDrag) : nullptr;
    clickable_ = target != nullptr;

    // Pressing anywhere but on the focused field ends its edit.
    if (InputField* f = InputField::Focused(); f && f->object() != target) f->EndEdit();

    if (hit) {
        PointerEventData d = Data(at);
        Send(down, PointerHandler::kDown, [&](PointerHandler& h) { h.OnPointerDown(d); });
        return;
    }
    Collider2D* c = Physics2D::OverlapPoint(ScreenWorld::ToWorld(at));
    collider_ = c ? c->object() : nullptr;
    if (SceneObject* o = collider_.get()) {
        std::vector<Ref<Component>> comps;
        for (const auto& comp : o->components()) comps.emplace_back(comp.get());
        for (const auto& ref : comps)
            if (Component* comp = ref.get(); comp && comp->IsActiveAndEnabled()) comp->OnPress();
    }
}

void InputSystem::Move(Vec2 at) {
    if (!pressed_) {
        lastPos_ = at;
        return;
    }
    if (!dragging_ && drag_ && (at - pressPos_).Length() >= dragThreshold) {
        UiSystem::Layout();
        dragging_ = true;
        PointerEventData d = Data(at);
        SceneObject* dragTarget = drag_.get();
        if (press_.get() != dragTarget) {
            // The drag belongs to another control (a scroll view around a button): the button is
            // released without a click.
            SceneObject* p = press_.get();
            press_ = nullptr;
            clickable_ = false;
            Send(p, PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
        }
        Send(drag_.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnBeginDrag(d); });
    }
    if (dragging_) {
        PointerEventData d = Data(at);
        Send(drag_.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(d); });
    }
    lastPos_ = at;
}

void InputSystem::Release(Vec2 at) {
    if (!pressed_) return;
    if (!(at == lastPos_)) Move(at);
    UiSystem::Layout();
    pressed_ = false;
    PointerEventData d = Data(at);
    if (overUi_) {
        SceneObject* p = press_.get();
        Send(p, PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
        if (p && clickable_) {
            UiSystem::Layout();
            Graphic* hit = UiSystem::Raycast(at);
            SceneObject* under = hit ? HandlerFor(hit->object(), PointerHandler::kClick) : nullptr;
            if (under == p) Send(p, PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(d); });
        }
        if (dragging_) Send(drag_.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnEndDrag(d); });
    } else if (SceneObject* o = collider_.get()) {
        std::vector<Ref<Component>> comps;
        for (const auto& comp : o->components()) comps.emplace_back(comp.get());
        for (const auto& ref : comps)
            if (Component* comp = ref.get(); comp && comp->IsActiveAndEnabled()) comp->OnRelease();
    }
    press_ = drag_ = collider_ = nullptr;
    dragging_ = clickable_ = overUi_ = false;
    lastPos_ = at;
}

void InputSystem::Wheel(Vec2 at, float notches) {
    UiSystem::Layout();
    Graphic* hit = UiSystem::Raycast(at);
    SceneObject* target = hit ? HandlerFor(hit->object(), PointerHandler::kScroll) : nullptr;
    PointerEventData d = Data(at);
    d.delta = {0, 0};
    d.scroll = notches;
    Send(target, PointerHandler::kScroll, [&](PointerHandler& h) { h.OnScroll(d); });
}

}  // namespace vel
