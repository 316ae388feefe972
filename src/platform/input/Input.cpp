#include "platform/input/Input.h"

#include "platform/input/ScreenWorld.h"

namespace vel {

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
    return ScreenWorld::ToWorld(pointer_.position);
}

void Input::Queue(InputEvent e) {
    // Moves in a row only matter by where they end (a drag adds up the same distance).
    if (e.kind == InputEvent::Kind::Move && !queue_.empty() && queue_.back().kind == InputEvent::Kind::Move) {
        queue_.back().position = e.position;
        return;
    }
    // A runaway producer cannot grow the queue without bound: a frame takes at most this many.
    constexpr size_t kMaxQueued = 4096;
    if (queue_.size() < kMaxQueued) queue_.push_back(std::move(e));
}

std::vector<InputEvent> Input::BeginFrame() {
    std::vector<InputEvent> events;
    events.swap(queue_);
    Vec2 start = pointer_.position;
    pointer_.down = pointer_.up = false;
    pointer_.wheel = 0;
    for (auto& e : events) {
        if (!e.hasPosition) e.position = pointer_.position;
        switch (e.kind) {
            case InputEvent::Kind::Press:
                pointer_.position = e.position;
                pointer_.down = pointer_.held = true;
                break;
            case InputEvent::Kind::Move:
                pointer_.position = e.position;
                break;
            case InputEvent::Kind::Release:
                pointer_.position = e.position;
                if (pointer_.held) pointer_.up = true;
                pointer_.held = false;
                break;
            case InputEvent::Kind::Wheel:
                pointer_.wheel += e.wheel;
                break;
            case InputEvent::Kind::Text:
            case InputEvent::Kind::Key:
                break;
        }
    }
    pointer_.delta = pointer_.position - start;
    return events;
}

void Input::Reset() {
    pointer_ = Pointer{};
    queue_.clear();
}

}  // namespace vel
