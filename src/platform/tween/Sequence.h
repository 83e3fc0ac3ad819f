// Sequence: tweens and callbacks laid out on one time line and played as one tween.
//
//   auto sequence = Sequence::Create();
//   sequence->Append(DOScale(star, 1.2f, 0.3f));   // after everything so far
//   sequence->Join(DOFade(group, 1.0f, 0.3f));     // together with the last appended
//   sequence->AppendInterval(0.5f);
//   sequence->AppendCallback([] { ... });
//   sequence->Insert(0.1f, DOLocalMove(...));      // at a time of its own
//
// A sequence runs linearly unless eased. Its parts are driven by it alone; give it every
// part before it starts. It is bound to the target of the first part that has one, unless
// SetTarget binds it elsewhere, so a sequence on a node dies with the node.
#pragma once

#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

class Sequence final : public Tween {
public:
    // A new, empty sequence, playing (it starts with the next tween frame).
    static std::shared_ptr<Sequence> Create();

    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Insert(float atTime, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);
    std::shared_ptr<Sequence> InsertCallback(float atTime, std::function<void()> callback);

    // Public for make_shared; use Create.
    Sequence();

protected:
    void Show(float t) override;
    void OnRestartLoop() override;
    void OnReplay() override;

private:
    struct Part {
        double start = 0.0;
        double span = 0.0;
        std::shared_ptr<Tween> tween;
    };
    struct Callback {
        double time = 0.0;
        std::function<void()> run;
    };

    bool CanChange(const char* operation) const;
    void Place(double start, const std::shared_ptr<Tween>& tween);
    void RunCallbacksBetween(double from, double to);
    void Extend(double end);

    std::vector<Part> parts_;
    std::vector<Callback> callbacks_;  // in time order; equal times keep the order added
    double end_ = 0.0;                 // where Append places the next part
    double lastStart_ = 0.0;           // where Join places the next part
    double cursor_ = -1.0;             // the sequence time last shown; -1 before the first
};
