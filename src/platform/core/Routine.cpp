/*
 * Moves a routine between running, waiting and ended by writing to its shared RoutineTask; nothing
 * here resumes a coroutine. Each wait goes through Begin, which records the handle to resume, the
 * kind of wait and the starting frame, and then adds its own deadline or condition.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vel {

// A nested routine ends by making its caller current; only one without a continuation marks the
// task done.
void Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (!p.task) return;
    if (p.continuation) {
        p.task->current = p.continuation;
        p.task->handoff = true;
        return;
    }
    p.task->done = true;
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
    // The task is shared by the whole nested chain, so a throw in a nested routine marks its
    // callers stopped too.
    if (task) task->stopped = true;
}

// The promise's task must be set by now: it is dereferenced unchecked.
RoutineTask& RoutineWaitBase::Begin(Routine::Handle h, WaitKind kind) {
    RoutineTask& task = *h.promise().task;
    task.current = h;
    task.wait = kind;
    task.waitFrame = Time::Frame();
    return task;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Begin(h, WaitKind::ScaledSeconds).until = Time::Now() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    Begin(h, WaitKind::RealSeconds).until = Time::RealNow() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Begin(h, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    Begin(h, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Begin(h, WaitKind::Until).condition = std::move(condition);
}

void WaitForAnswer::await_suspend(Routine::Handle h) {
    Begin(h, WaitKind::WebRequest).condition = std::move(done);
}

}  // namespace vel
