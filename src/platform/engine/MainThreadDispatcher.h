// MainThreadDispatcher: the only door from another thread into the game. Any thread may
// enqueue an action; the frame loop runs the queued actions in order in its next routine
// step. Actions enqueued while the queue runs wait for the following frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

class MainThreadDispatcher {
public:
    void Enqueue(std::function<void()> action);
    void RunPending();
    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};
