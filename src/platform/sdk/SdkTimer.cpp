/*
 * Adds up unscaled frame time and runs each waiting action once its due time is reached. The frame
 * hook captures this object, so the destructor has to remove it.
 */
#include "platform/sdk/SdkTimer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <algorithm>

SdkTimer::SdkTimer(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { Advance(); });
}

SdkTimer::~SdkTimer() { engine_.RemoveFrameHook(hook_); }

int SdkTimer::After(double seconds, std::function<void()> action) {
    const int id = nextId_++;
    // A negative delay counts as none. With now_ at 2.0, a delay of 1.5 falls due at 3.5.
    pending_.push_back({id, now_ + std::max(0.0, seconds), std::move(action)});
    return id;
}

void SdkTimer::Cancel(int id) {
    std::erase_if(pending_, [id](const Pending& pending) { return pending.id == id; });
}

void SdkTimer::Advance() {
    now_ += Time::unscaledDeltaTime;
    // Actions may schedule or cancel others: take the due ones out first, run them in order.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small margin keeps rounding in the summed frame times from delaying an action by a
        // frame.
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Earlier due times run first, and equal ones keep the order in which they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& pending : due) {
        if (pending.action) pending.action();
    }
}
