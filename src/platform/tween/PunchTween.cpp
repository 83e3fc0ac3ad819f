/*
 * Adds a fading sine wave, scaled by the punch, to the start value read in Begin.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265358979f;
}

PunchTween::PunchTween(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato, float elasticity)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    // Replaces the OutQuad default, which would squeeze the early swings together.
    ease_ = Ease::Linear;
}

float PunchTween::Swing(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // Half a sine wave per swing; the swings die away linearly.
    float wave = std::sin(PI * static_cast<float>(vibrato) * t);
    // With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -1 *
    // 0.5 * 0.25 = -0.125.
    if (wave < 0.0f) wave *= elasticity;
    return wave * (1.0f - t);
}

void PunchTween::Show(float t) { setter_(start_ + punch_ * Swing(t, vibrato_, elasticity_)); }
