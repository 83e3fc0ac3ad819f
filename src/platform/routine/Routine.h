// Routine: a timed routine, written as a C++20 coroutine.
//
//     Routine Blink(Node* lamp) {
//         for (int i = 0; i < 3; ++i) {
//             lamp->SetActive(!lamp->activeSelf());
//             co_await Wait::Seconds(0.5f);
//         }
//     }
//     RoutineHandle handle = component->StartCoroutine(Blink(lamp));
//
// A routine starts running inside StartCoroutine and goes on until its first wait. It can
// wait for the next frame, the end of the frame, seconds of game time, a condition, or
// another routine (`co_await Other()`, which runs nested and resumes the caller when done).
#pragma once

#include "platform/routine/Coroutine.h"

#include <functional>

struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    // The scheduler takes the coroutine over when the routine is started.
    Handle Release() {
        Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_ = nullptr;
};

// The waits a routine can `co_await`.
namespace Wait {

enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until };

struct Awaiter {
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

// Resumes in the routine pass of the next frame.
inline Awaiter NextFrame() { return {Kind::NextFrame, 0.0, {}}; }
// Resumes at the end of the current frame, after drawing.
inline Awaiter EndOfFrame() { return {Kind::EndOfFrame, 0.0, {}}; }
// Resumes in the first frame at which `seconds` of game time have passed.
inline Awaiter Seconds(double seconds) { return {Kind::Seconds, seconds, {}}; }
// Resumes in the first later frame at which the condition holds.
inline Awaiter Until(std::function<bool()> condition) { return {Kind::Until, 0.0, std::move(condition)}; }

}  // namespace Wait
