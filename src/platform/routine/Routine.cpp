/*
 * Keeps a RoutineTask in step with its coroutines. Awaiting a routine makes it the task's current
 * one and remembers the awaiting one as parent; finishing hands control back to that parent. A
 * Wait instead records in the task what it waits for, and control returns to the code that resumed
 * the coroutine.
 */
#include "platform/routine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/routine/RoutineScheduler.h"

#include <exception>
#include <string>

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    RoutineTask* owner = promise.task;
    // Final suspension also follows an exception, which has set finished by then; the check keeps
    // the parent from resuming.
    if (owner && !owner->finished && promise.parent) {
        owner->current = promise.parent;
        return promise.parent;
    }
    if (owner) owner->finished = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& error) {
        Log::Exception(std::string("Routine failed: ") + error.what());
    } catch (...) {
        Log::Exception("Routine failed with an unknown error");
    }
    // Ends the whole task: the routines waiting on this one are not resumed.
    if (task) task->finished = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    RoutineTask* task = awaiting.promise().task;
    handle_.promise().task = task;
    handle_.promise().parent = awaiting;
    if (task) task->current = handle_;
    // Returning the handle starts the nested routine at once.
    return handle_;
}

void Wait::Awaiter::await_suspend(Routine::Handle routine) {
    RoutineTask* task = routine.promise().task;
    if (!task) return;
    task->current = routine;
    task->wait = kind;
    task->waitFrame = Time::frameCount;
    // A wait for the end of the frame that begins during that very pass belongs to the next frame.
    if (kind == Kind::EndOfFrame && task->scheduler && task->scheduler->InEndOfFramePass()) ++task->waitFrame;
    task->resumeTime = Time::time + seconds;
    // The condition moves into the task, which keeps it for testing in later frames.
    task->condition = std::move(condition);
}
