/*
 * Collects actions under a mutex and runs them on the thread that calls RunPending.
 */
#include "platform/engine/MainThreadDispatcher.h"

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        // Released before the actions run, so an action can call Enqueue without deadlock.
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& action : batch) {
        if (action) action();
    }
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}
