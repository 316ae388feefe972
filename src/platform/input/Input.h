#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vel {

class SceneObject;

// The pointer: mouse and touch as one. Positions are screen pixels of the logical screen, origin at the
// top-left corner, y down.
struct Pointer {
    Vec2 position;
    Vec2 delta;         // movement during this frame
    bool down = false;  // pressed during this frame
    bool held = false;  // down now
    bool up = false;    // released during this frame
    float wheel = 0;    // wheel notches this frame, positive away from the player
};

// Undo and Redo are the window's Ctrl+Z and Ctrl+Shift+Z.
enum class Key { Backspace, Delete, Return, Escape, Left, Right, Home, End, Undo, Redo };

struct InputEvent {
    enum class Kind { Press, Move, Release, Wheel, Text, Key } kind = Kind::Move;
    Vec2 position;
    bool hasPosition = true;  // a release may come without one: at the pointer's last position
    float wheel = 0;
    std::string text;
    Key key = Key::Return;
};

// Pointer and keyboard state for the frame of the current engine, and the way scripted runs and tests
// feed input in. Events
// from the window and injected ones queue up and take effect together at the start of the next frame
// (engine step 1); the input system then dispatches them in order (step 3).
class Input {
  public:
    static void InjectPress(Vec2 screen);
    static void InjectMove(Vec2 screen);
    static void InjectRelease(Vec2 screen);
    static void InjectRelease();  // where the pointer is
    static void InjectWheel(float notches);
    // Typed text, UTF-8 (invalid bytes are replaced); a line feed ends the edit like the Return key.
    static void InjectText(std::string text);
    static void InjectKey(Key key);

    static const Pointer& GetPointer();
    static Vec2 PointerScreen() { return GetPointer().position; }
    static bool PointerDown() { return GetPointer().down; }
    static bool PointerHeld() { return GetPointer().held; }
    static bool PointerUp() { return GetPointer().up; }
    // The pointer in the world, through the main camera.
    static Vec2 PointerWorld();

    // The screen point a tap on the object would hit: the centre of the visible part of a shown UI
    // control (a graphic that takes the pointer, or a button, field, scroll view...) or of a shown
    // collider. False with the reason when the object is missing, hidden, covered by something else,
    // clipped out of sight, or neither a control nor a collider.
    static bool ScreenCentreOf(SceneObject* object, Vec2& out, std::string& whyNot);
    // Presses and releases at ScreenCentreOf in the next frame, through the usual dispatch.
    static bool TapTarget(SceneObject* object, std::string& whyNot);

    // Used by the input system.
    static void Queue(InputEvent e);
    // Applies queued events to the pointer state and hands them over in `events` for dispatch (what
    // `events` held before is dropped and its memory kept for the next frame's queue).
    static void BeginFrame(std::vector<InputEvent>& events);
    // Forgets all state and queued events (a new run or test).
    static void Reset();
};

}  // namespace vel
