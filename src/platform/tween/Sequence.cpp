/*
 * Plays parts and callbacks from one sequence time. The building calls place entries at a start
 * time and stretch the duration; once the sequence has started they are refused. Show turns
 * progress into a time, moves the parts to their local times, then runs the callbacks between the
 * last shown time and this one. cursor_ remembers that time, and a new Restart loop puts it back
 * to -1 along with the parts.
 */
#include "platform/tween/Sequence.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

Sequence::Sequence() : Tween(0.0f) { ease_ = Ease::Linear; }

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    TweenManager::Play(sequence);
    return sequence;
}

bool Sequence::CanChange(const char* operation) const {
    if (!HasStarted()) return true;
    Log::Warning(std::string("Sequence::") + operation + " ignored: the sequence has already started");
    return false;
}

void Sequence::Extend(double end) {
    end_ = std::max(end_, end);
    SetDuration(static_cast<float>(std::max<double>(Duration(), end)));
}

void Sequence::Place(double start, const std::shared_ptr<Tween>& tween) {
    if (!tween || !CanChange("Append")) return;
    if (tween.get() == this || tween->IsInSequence() || tween->HasStarted()) {
        Log::Warning("A tween that is already part of a sequence, or already running, cannot be added to one");
        return;
    }
    double span = tween->Span();
    if (std::isinf(span)) {
        Log::Warning("A tween that loops forever plays only once inside a sequence");
        // An infinite span would push end_ to infinity, and no later appended part could ever
        // start.
        tween->SetLoops(1, LoopType::Restart);
        span = tween->Span();
    }
    tween->SetOwner(shared_from_this());
    if (!target() && tween->target()) SetTarget(tween->target());
    parts_.push_back({start, span, tween});
    // After Append of 0.3 s and then 0.5 s, lastStart_ is 0.3 and end_ is 0.8: Join starts at 0.3,
    // the next Append at 0.8. Insert moves lastStart_ too.
    lastStart_ = start;
    Extend(start + span);
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Place(end_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(lastStart_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
    Place(std::max(0.0f, atTime), tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (CanChange("AppendInterval")) Extend(end_ + std::max(0.0f, seconds));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback) {
    // The same rounding to float as in Extend, so with the linear ease a callback at the very end
    // has exactly the time shown at t = 1.
    return InsertCallback(static_cast<float>(end_), std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (CanChange("AppendCallback") && callback) {
        const double time = std::max(0.0f, atTime);
        auto after = std::upper_bound(callbacks_.begin(), callbacks_.end(), time,
                                      [](double at, const Callback& entry) { return at < entry.time; });
        callbacks_.insert(after, {time, std::move(callback)});
        Extend(time);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Show(float t) {
    const double time = static_cast<double>(t) * Duration();
    auto self = shared_from_this();  // a callback may drop the last other owner
    // Parts not reached yet go back to their start, the latest first, so that of two parts
    // changing the same value the earlier one has the last word; parts reached follow in
    // order, so the latest of them wins.
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        // A position of 0 or more means the part has been shown. The negative time sent here
        // resets that, so a part is put back once, not on every step.
        if (time < part->start && part->tween->position_ >= 0.0) part->tween->GotoTime(time - part->start);
    }
    for (const auto& part : parts_) {
        // Capped at the span, a step that jumps past the end still finishes the part.
        if (time >= part.start) part.tween->GotoTime(std::min(time - part.start, part.span));
        if (!IsPlaying()) return;
    }
    RunCallbacksBetween(cursor_, time);
    cursor_ = time;
}

void Sequence::RunCallbacksBetween(double from, double to) {
    if (from == to) return;
    const bool forwards = to > from;
    // Indexes, not iterators: the list is fixed once the sequence runs, but callbacks may kill it.
    const auto count = static_cast<long>(callbacks_.size());
    for (long step = 0; step < count && IsPlaying(); ++step) {
        const auto& entry = callbacks_[static_cast<size_t>(forwards ? step : count - 1 - step)];
        // The time reached counts and the time left does not. Going from 0.2 to 0.5 runs a
        // callback at 0.5; the next step, to 0.7 or back to 0.3, does not run it again. A cursor
        // of -1 lets a callback at 0 run.
        const bool passed = forwards ? (entry.time > from && entry.time <= to) : (entry.time < from && entry.time >= to);
        if (!passed) continue;
        auto run = entry.run;
        run();
    }
}

void Sequence::OnRestartLoop() {
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        if (part->tween->position_ >= 0.0) part->tween->GotoTime(-1.0);
    }
    // Comes after the parts are put back, because Replay sets their position to -1 and the test
    // above would then skip them.
    OnReplay();
}

void Sequence::OnReplay() {
    cursor_ = -1.0;
    for (auto& part : parts_) part.tween->Replay();
}
