#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/ScreenWorld.h"

namespace vel {
namespace {

// The pointer and the events waiting for the next frame, per engine.
struct InputState : WorldPart {
    Pointer pointer;
    std::vector<InputEvent> queue;
};

InputState& State() {
    return World::Current().Part<InputState>();
}

}  // namespace

const Pointer& Input::GetPointer() {
    return State().pointer;
}

void Input::InjectPress(Vec2 screen) {
    Queue({InputEvent::Kind::Press, screen});
}

void Input::InjectMove(Vec2 screen) {
    Queue({InputEvent::Kind::Move, screen});
}

void Input::InjectRelease(Vec2 screen) {
    Queue({InputEvent::Kind::Release, screen});
}

void Input::InjectRelease() {
    InputEvent e{InputEvent::Kind::Release};
    e.hasPosition = false;
    Queue(std::move(e));
}

void Input::InjectWheel(float notches) {
    InputEvent e{InputEvent::Kind::Wheel};
    e.hasPosition = false;
    e.wheel = notches;
    Queue(std::move(e));
}

void Input::InjectText(std::string text) {
    InputEvent e{InputEvent::Kind::Text};
    e.hasPosition = false;
    e.text = std::move(text);
    Queue(std::move(e));
}

void Input::InjectKey(Key key) {
    InputEvent e{InputEvent::Kind::Key};
    e.hasPosition = false;
    e.key = key;
    Queue(std::move(e));
}

Vec2 Input::PointerWorld() {
    return ScreenWorld::ToWorld(State().pointer.position);
}

void Input::Queue(InputEvent e) {
    auto& queue = State().queue;
    // Moves in a row only matter by where they end (a drag adds up the same distance).
    if (e.kind == InputEvent::Kind::Move && !queue.empty() && queue.back().kind == InputEvent::Kind::Move) {
        queue.back().position = e.position;
        return;
    }
    // A runaway producer cannot grow the queue without bound: a frame takes at most this many.
    constexpr size_t kMaxQueued = 4096;
    if (queue.size() < kMaxQueued) queue.push_back(std::move(e));
}

void Input::BeginFrame(std::vector<InputEvent>& events) {
    InputState& state = State();
    Pointer& pointer = state.pointer;
    // The two buffers trade places each frame, so a steady stream of events reuses their memory.
    events.clear();
    events.swap(state.queue);
    Vec2 start = pointer.position;
    pointer.down = pointer.up = false;
    pointer.wheel = 0;
    for (auto& e : events) {
        if (!e.hasPosition) e.position = pointer.position;
        switch (e.kind) {
            case InputEvent::Kind::Press:
                pointer.position = e.position;
                pointer.down = pointer.held = true;
                break;
            case InputEvent::Kind::Move:
                pointer.position = e.position;
                break;
            case InputEvent::Kind::Release:
                pointer.position = e.position;
                if (pointer.held) pointer.up = true;
                pointer.held = false;
                break;
            case InputEvent::Kind::Wheel:
                pointer.wheel += e.wheel;
                break;
            case InputEvent::Kind::Text:
            case InputEvent::Kind::Key:
                break;
        }
    }
    pointer.delta = pointer.position - start;
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace vel
