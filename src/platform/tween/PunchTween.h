// PunchTween: a value kicked by `punch` that swings back and forth about where it started,
// each swing smaller, and comes to rest exactly where it started. `vibrato` is the number
// of swings; `elasticity` (0..1) how far the swings go past the start, opposite the punch
// (0: never, 1: as far as towards it). It runs linearly unless eased.
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

#include <functional>

class PunchTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PunchTween(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato, float elasticity);

    // The offset from the start at linear progress t: zero at both ends.
    static float Swing(float t, int vibrato, float elasticity);

protected:
    void Begin() override { start_ = getter_(); }
    void Show(float t) override;

private:
    Getter getter_;
    Setter setter_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Vector3 start_;
};
