/*
 * Works through a weak reference, so a handle does not keep its task alive; an expired one counts
 * as not running.
 */
#include "platform/routine/RoutineHandle.h"

#include "platform/routine/RoutineScheduler.h"

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && !task->finished && !task->stopRequested;
}

void RoutineHandle::Stop() const {
    if (auto task = task_.lock(); task && task->scheduler) task->scheduler->Stop(*task);
}
