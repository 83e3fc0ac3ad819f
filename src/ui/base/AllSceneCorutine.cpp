/*
 * Starts routines on the persistent singleton and returns their handles; a delayed callback is
 * wrapped in a routine first.
 */
#include "ui/base/AllSceneCorutine.h"

namespace {

// Takes the callback by value, so the routine owns it across the wait.
Routine RunAfterSeconds(std::function<void()> task, float seconds) {
    co_await Wait::Seconds(seconds);
    if (task) task();
}

}  // namespace

RoutineHandle AllSceneCorutine::ExcuteTask(Routine task) { return StartCoroutine(std::move(task)); }

RoutineHandle AllSceneCorutine::WaitForAWhile(std::function<void()> task, float seconds) {
    return StartCoroutine(RunAfterSeconds(std::move(task), seconds));
}

void AllSceneCorutine::Stop(const RoutineHandle& handle) { handle.Stop(); }
