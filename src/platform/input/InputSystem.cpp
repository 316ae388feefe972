/*
 * Gathers a frame's input events in PlatformEvents, then plays them out in order in Input. A press
 * is offered to the layer first; one it declines goes to the object of the collider under the
 * pointer. pressed_, overLayer_ and collider_ remember who took the press, so that the matching
 * release reaches the same taker, and Release clears them. Wheel, text and key events go to the
 * layer alone.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/input/InputLayer.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScreenWorld.h"

namespace vel {
namespace {

// Every live component of the object, checked again just before its turn (a hook may destroy or
// hide things).
template <class F>
void EachComponent(SceneObject* o, F&& call) {
    // References are collected first because a hook may change the object's component list while
    // the loop runs.
    std::vector<Ref<Component>> comps;
    for (const auto& comp : o->components()) comps.emplace_back(comp.get());
    for (const auto& ref : comps)
        if (Component* comp = ref.get(); comp && comp->IsActiveAndEnabled()) call(*comp);
}

}  // namespace

InputSystem::InputSystem(bool window) : window_(window) {}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<InputSystem>() : nullptr;
}

std::unique_ptr<InputLayer> InputSystem::TakeLayer() {
    return std::move(layer_);
}

void InputSystem::SetLayer(std::unique_ptr<InputLayer> layer) {
    layer_ = std::move(layer);
}

void InputSystem::PlatformEvents() {
    if (window_) PollWindow();
    // The qualifier is needed: inside this class, plain Input names the member function.
    vel::Input::BeginFrame(frame_);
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
            if (layer_) layer_->Wheel(e.position, e.wheel);
            break;
        case InputEvent::Kind::Text:
            if (layer_) layer_->Text(e.text);
            break;
        case InputEvent::Kind::Key:
            if (layer_) layer_->KeyPress(e.key);
            break;
    }
}

void InputSystem::Press(Vec2 at) {
    // Ending it at lastPos_ means Release sees no change of position and sends no extra move.
    if (pressed_) Release(lastPos_);  // a second press without a release ends the first
    pressed_ = true;
    lastPos_ = at;
    overLayer_ = layer_ && layer_->Press(at);
    if (overLayer_) return;
    Collider2D* c = Physics2D::OverlapPoint(ScreenWorld::ToWorld(at));
    collider_ = c ? c->object() : nullptr;
    if (SceneObject* o = collider_.get()) EachComponent(o, [](Component& comp) { comp.OnPress(); });
}

void InputSystem::Move(Vec2 at) {
    // While a press belongs to the world, the layer sees no moves.
    if (layer_ && (overLayer_ || !pressed_)) layer_->Move(at);
    lastPos_ = at;
}

void InputSystem::Release(Vec2 at) {
    if (!pressed_) return;
    // Sent while pressed_ is still set, so the move follows the press's owner. If the layer took a
    // press at (10, 10) and the release is at (30, 10), it gets Move and then Release, both at
    // (30, 10).
    if (!(at == lastPos_)) Move(at);
    pressed_ = false;
    if (overLayer_) {
        if (layer_) layer_->Release(at);
    } else if (SceneObject* o = collider_.get()) {
        // A component disabled since the press is skipped and gets no OnRelease.
        EachComponent(o, [](Component& comp) { comp.OnRelease(); });
    }
    collider_ = nullptr;
    overLayer_ = false;
    lastPos_ = at;
}

}  // namespace vel
