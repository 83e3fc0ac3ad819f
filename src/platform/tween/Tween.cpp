/*
 * Runs one tween's clock. Advance adds frame time and calls GotoTime, which a sequence calls
 * directly with its own times; there the time becomes a loop number and a progress, passes through
 * the ease and reaches the subclass in Show. Begin runs once, before the first value is shown.
 * complete_ can be undone by going back or by Replay, while killed_ is final.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace {
// Frame times summed in floating point miss exact ends by a hair; within this a tween is at
// its end.
constexpr double END_TOLERANCE = 1e-6;
}

Tween::Tween(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    delay_ = seconds < 0.0f ? 0.0f : seconds;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    // Ref gives null both for no object and for a destroyed one; the flag tells them apart.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetSubject(Object* subject) {
    subject_ = Ref<Object>(subject);
    hasSubject_ = subject != nullptr;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}

bool Tween::IsPlaying() const {
    if (killed_ || complete_ || !TargetAlive()) return false;
    if (!owned_) return true;
    const auto owner = owner_.lock();
    return owner && owner->IsPlaying();
}

double Tween::Span() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

float Tween::LoopEndProgress(int loop) const {
    return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
}

void Tween::ShowProgress(float progress) { Show(ApplyEase(ease_, progress)); }

bool Tween::Advance(float seconds) {
    if (!killed_ && !complete_) {
        elapsed_ += seconds;
        GotoTime(elapsed_);
    }
    return !killed_ && !complete_;
}

void Tween::Replay() {
    complete_ = false;
    loop_ = 0;
    // started_ stays true, so a replayed part keeps the start value it read the first time.
    position_ = -1.0;
    OnReplay();
}

void Tween::GotoTime(double time) {
    if (killed_) return;
    if (!TargetAlive()) {
        killed_ = true;  // the target is gone: stop without calling anything back
        return;
    }
    if (time < position_ && time < Span() - END_TOLERANCE) complete_ = false;  // an owner runs backwards
    position_ = time;
    if (time < delay_) {
        if (started_) ShowProgress(0.0f);
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    const double local = time - delay_;
    // A finite tween of duration 0 passes this test as soon as its delay is over and shows its end
    // value.
    const bool finished = loops_ >= 0 && local >= static_cast<double>(duration_) * loops_ - END_TOLERANCE;
    int loop = 0;
    if (finished) {
        loop = loops_ - 1;
    } else if (duration_ > 0.0f) {
        loop = static_cast<int>(std::floor(local / duration_));
    }
    if (loop < loop_) loop_ = loop;
    // Loops passed within this step end where they end, so Restart loops and sequences see
    // every turn.
    while (loop_ < loop) {
        // With a duration of 0.5 s, a step from 0.4 to 1.2 closes loops 0 and 1 here, then shows
        // loop 2 at (1.2 - 1.0) / 0.5 = 0.4.
        ShowProgress(LoopEndProgress(loop_));
        ++loop_;
        if (loopType_ == LoopType::Restart) OnRestartLoop();
        if (killed_ || !TargetAlive()) return;
    }
    float progress = LoopEndProgress(loop);
    if (!finished && duration_ > 0.0f) {
        progress = static_cast<float>((local - static_cast<double>(loop) * duration_) / duration_);
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    }
    ShowProgress(progress);
    if (onUpdate_) {
        auto callback = onUpdate_;  // the callback may replace itself
        callback();
    }
    if (finished && !complete_ && !killed_) Finish();
}

void Tween::Finish() {
    // Set before the callback, so a Kill(true) made from inside it does not finish the tween a
    // second time.
    complete_ = true;
    if (onComplete_) {
        auto callback = onComplete_;
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_ && TargetAlive()) {
        if (loops_ >= 0) {
            // killed_ must still be false here, or GotoTime would return at once. A tween that has
            // not started reads its start value first, then jumps to the end.
            GotoTime(Span());
        } else {
            if (!started_) {
                started_ = true;
                Begin();
            }
            // An endless tween has no finite span to go to, so the end of the loop last shown
            // stands in for it.
            ShowProgress(LoopEndProgress(loop_));
            Finish();
        }
    }
    killed_ = true;
}
