#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace vel {

class Component;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until, WebRequest };

// The engine's record of one started routine: what it waits for and which frame of it to resume.
struct RoutineTask {
    coro::coroutine_handle<> root;
    coro::coroutine_handle<> current;  // the innermost routine of a nested chain
    Ref<Component> owner;
    WaitKind wait = WaitKind::None;
    double until = 0;        // ScaledSeconds / RealSeconds
    uint64_t waitFrame = 0;  // the frame the wait began in; no wait ends in that same frame
    std::function<bool()> condition;
    uint64_t id = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    // Set when the routine hands control to a nested routine or back to its caller: the engine resumes
    // `current` at once. Handing on through the engine rather than by symmetric transfer keeps every
    // resume a plain call, which any target runs (symmetric transfer needs tail calls).
    bool handoff = false;
};

// A stepped routine: a C++20 coroutine returning Routine. Started with Component::StartRoutine, which
// runs it at once up to its first wait. `co_await` on another Routine runs that one to its end first.
class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the caller's task; the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle caller) noexcept {
        RoutineTask* task = caller.promise().task;
        handle_.promise().task = task;
        handle_.promise().continuation = caller;
        task->current = handle_;
        task->handoff = true;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

struct RoutineWaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    static RoutineTask& Begin(Routine::Handle h, WaitKind kind);
};

// Seconds of scaled time (stops while the time scale is 0).
struct WaitSeconds : RoutineWaitBase {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

// Seconds of real time, whatever the time scale.
struct WaitRealSeconds : RoutineWaitBase {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

// Resumes in the next frame's update step.
struct NextFrame : RoutineWaitBase {
    void await_suspend(Routine::Handle h) const;
};

// Resumes in this frame's end-of-frame step, after drawing.
struct EndOfFrame : RoutineWaitBase {
    void await_suspend(Routine::Handle h) const;
};

// Resumes in the first update step, after this frame, in which the condition holds.
struct WaitUntil : RoutineWaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h);
};

// Resumes in the first update step after the request's answer arrived (net's WaitForRequest makes one
// from a web request); `done` tells whether it has.
struct WaitForAnswer : RoutineWaitBase {
    std::function<bool()> done;
    explicit WaitForAnswer(std::function<bool()> d) : done(std::move(d)) {}
    void await_suspend(Routine::Handle h);
};

using RoutineId = uint64_t;

}  // namespace vel
