// RoutineHandle: what StartCoroutine returns; stops the routine or asks whether it runs.
// A default handle, or one whose routine has ended, is harmless to stop.
#pragma once

#include <memory>

struct RoutineTask;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    void Stop() const;

    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const RoutineHandle& left, const RoutineHandle& right) {
        return !left.task_.owner_before(right.task_) && !right.task_.owner_before(left.task_);
    }

private:
    std::weak_ptr<RoutineTask> task_;
};
