/*
 * Keeps the started routines in a list and resumes those whose wait is over, in one pass for
 * frame, time and condition waits and another for the end of the frame. Both passes walk a copy of
 * the list, so a resumed routine may start or stop others meanwhile. Ended tasks are only marked
 * finished and lose their coroutine; Compact later drops them from the list.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <limits>

namespace {
// Frame time is summed in floats by the caller's ticks; a hair of slack keeps
// "wait 1 second" from slipping a frame when ten ticks of 0.1 add up to 0.9999999.
constexpr double TIME_SLACK = 1e-6;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto task = std::make_shared<RoutineTask>();
    task->scheduler = this;
    task->owner = owner;
    task->root = routine.Release();
    // An empty Routine has nothing to run and gives a handle that is not running.
    if (!task->root) return RoutineHandle();
    task->root.promise().task = task.get();
    task->current = task->root;
    // Listed before its first run, so a StopAll called from the routine's own body reaches it too.
    tasks_.push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

// Runs the task to its next wait or its end. While `running` is set, Stop only leaves a request,
// because a coroutine must not be destroyed while it executes; the request is honoured once
// control is back here.
void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
    task->wait = Wait::Kind::None;
    task->condition = nullptr;
    task->running = true;
    task->current.resume();
    task->running = false;
    if (task->finished || task->stopRequested) Release(*task);
}

void RoutineScheduler::Release(RoutineTask& task) {
    task.finished = true;
    if (task.root) {
        // The task is marked finished and its handles cleared before destroy(), since destructors
        // of the routine's locals may call back into Stop.
        Routine::Handle root = task.root;
        task.root = nullptr;
        task.current = nullptr;
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    Release(task);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // The copied pointers keep the tasks alive and the loop valid if stopping one changes the
    // list.
    auto snapshot = tasks_;
    for (auto& task : snapshot) {
        if (task->owner.Get() == owner) Stop(*task);
    }
}

void RoutineScheduler::StopAll() {
    auto snapshot = tasks_;
    for (auto& task : snapshot) Stop(*task);
    Compact();
}

bool RoutineScheduler::Waiting(RoutineTask& task) {
    if (task.finished || task.stopRequested || task.running) return false;
    // An owner destroyed without the usual notice still takes its routines with it.
    if (!task.owner) {
        Stop(task);
        return false;
    }
    return true;
}

void RoutineScheduler::ResumeFrameWaits() {
    const long long frame = Time::frameCount;
    auto snapshot = tasks_;
    for (auto& task : snapshot) {
        // A wait begun in frame 10 is looked at from frame 11 on, so even a wait of 0 seconds
        // takes a frame.
        if (!Waiting(*task) || task->waitFrame >= frame) continue;
        bool due = false;
        switch (task->wait) {
        case Wait::Kind::NextFrame: due = true; break;
        case Wait::Kind::Seconds: due = Time::time + TIME_SLACK >= task->resumeTime; break;
        case Wait::Kind::Until: due = !task->condition || task->condition(); break;
        case Wait::Kind::EndOfFrame:
        case Wait::Kind::None: break;
        }
        // The condition is arbitrary code and may have stopped this very task, so its state is
        // checked again.
        if (due && !task->finished && !task->stopRequested) Resume(task);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    const long long frame = Time::frameCount;
    inEndOfFramePass_ = true;
    auto snapshot = tasks_;
    for (auto& task : snapshot) {
        if (!Waiting(*task)) continue;
        // Unlike the frame pass, this accepts a wait begun in the current frame; a waitFrame still
        // ahead is held back.
        if (task->wait == Wait::Kind::EndOfFrame && task->waitFrame <= frame) Resume(task);
    }
    inEndOfFramePass_ = false;
    Compact();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const auto& task) { return !task->finished; }));
}

double RoutineScheduler::GameSecondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& task : tasks_) {
        if (task->finished || task->stopRequested) continue;
        if (task->wait == Wait::Kind::Seconds) {
            // Overdue waits count as 0. At time 4, waits due at 5 and 7.5 give 1.
            due = std::min(due, std::max(0.0, task->resumeTime - Time::time));
        } else if (task->wait != Wait::Kind::None) {
            return 0.0;
        }
    }
    return due;
}

void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const auto& task) { return task->finished; });
}
