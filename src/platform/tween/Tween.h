// Tween: one timed change, the step of the tween algebra. Its progress t runs from 0 to 1
// over `Duration()` seconds after an optional delay, shaped by an ease (OutQuad unless set)
// and repeated by loops; what it changes is up to the subclass (PropertyTween, PunchTween,
// Sequence).
//
// A tween starts playing as soon as it is made and advances in the engine's tween phase by
// the frame time. It reads its start value when its delay is over, so a tween queued behind
// another starts from wherever the first one left off. It is bound to a target (the node or
// widget it changes, unless SetTarget binds it to another object): once the target is
// destroyed the tween stops by itself and calls nothing back. Apart from its target, a tween
// knows the object it changes, its subject, and stops the same way when that one goes,
// whatever it is bound to: its setter reaches into the subject.
//
// Sections: settings · control and queries · driving (TweenManager and Sequence).
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

enum class LoopType {
    Restart,  // every loop runs from the start to the end again
    Yoyo,     // loops run forth and back in turn
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- Settings: chainable; set them before the tween starts ------------------------------
    std::shared_ptr<Tween> SetEase(Ease ease);
    std::shared_ptr<Tween> SetDelay(float seconds);
    // `loops` runs in all; -1 repeats forever.
    std::shared_ptr<Tween> SetLoops(int loops, LoopType type = LoopType::Restart);
    // Binds the tween to an object that is not the one it changes (null: to none). The tween
    // still stops when the object it changes goes.
    std::shared_ptr<Tween> SetTarget(Object* target);
    // The object the tween changes; the tween factories set it with the target.
    std::shared_ptr<Tween> SetSubject(Object* subject);
    std::shared_ptr<Tween> OnComplete(std::function<void()> callback);
    // Called every time the tween shows a new value.
    std::shared_ptr<Tween> OnUpdate(std::function<void()> callback);

    // --- Control and queries ------------------------------------------------------------------
    // Stops the tween for good. With `complete` it first jumps to its end (the end of the
    // current loop when it loops forever) and calls OnComplete.
    void Kill(bool complete = false);
    // Started or waiting out its delay, and neither finished, killed nor orphaned by its
    // target or its subject.
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    // One loop, without the delay.
    float Duration() const { return duration_; }
    // The bound object; null when there is none or it is gone.
    Object* target() const { return target_.Get(); }
    bool IsInSequence() const { return owned_; }

    // --- Driving --------------------------------------------------------------------------
    // Moves the tween on by `seconds`; false once it is finished and can be dropped.
    bool Advance(float seconds);
    // Delay plus every loop; infinite when it loops forever.
    double Span() const;
    // Shows the tween as it is `time` seconds after it began (delay included), calling back
    // as it passes its loops and its end. Sequences drive their parts this way, forwards
    // and, when they loop, backwards.
    void GotoTime(double time);
    // Gives the tween to a sequence, which drives it from now on.
    void SetOwner(const std::shared_ptr<Tween>& sequence) {
        owner_ = sequence;
        owned_ = true;
    }

protected:
    explicit Tween(float duration);

    // Reads the start values; called once, when the delay is over.
    virtual void Begin() {}
    // Shows eased progress `t` (0 start, 1 end; some eases overshoot).
    virtual void Show(float t) = 0;
    // A Restart loop begins again.
    virtual void OnRestartLoop() {}
    // The tween is made ready to run through again (its owner restarts a loop).
    virtual void OnReplay() {}

    void SetDuration(float duration) { duration_ = duration; }
    bool HasStarted() const { return started_; }

    Ease ease_ = Ease::OutQuad;

private:
    // Neither the bound object nor the changed one has gone.
    bool TargetAlive() const {
        return (!hasTarget_ || target_.Get() != nullptr) && (!hasSubject_ || subject_.Get() != nullptr);
    }
    // Progress at the end of loop `loop`: 1, or 0 for the backward runs of a yoyo.
    float LoopEndProgress(int loop) const;
    void ShowProgress(float progress);
    void Finish();
    void Replay();

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ref<Object> target_;
    bool hasTarget_ = false;
    Ref<Object> subject_;
    bool hasSubject_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::weak_ptr<Tween> owner_;
    bool owned_ = false;

    double elapsed_ = 0.0;   // seconds advanced, when the tween runs on its own
    double position_ = -1.0;  // the time last shown; -1 before the first
    int loop_ = 0;            // the loop last shown
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;

    friend class Sequence;
};
