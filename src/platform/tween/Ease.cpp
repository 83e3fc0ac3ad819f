/*
 * Computes eased progress from a few In curves: Out mirrors one, and InOut joins a half-size In
 * with its mirror at t = 0.5. ApplyEase picks the combination for an Ease value, and EaseByName
 * finds that value from text. A new ease needs an enum value, a case in the switch and an entry in
 * the name table.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr float PI = 3.14159265358979f;
// The usual overshoot of the Back curves: about 10 % past the end.
constexpr float BACK_OVERSHOOT = 1.70158f;

float InOut(float t, float (*in)(float)) {
    // Both halves run the In curve at double speed and half height. With InQuad, t = 0.25 gives
    // 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * PI * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
// The max keeps the root real when t goes past 1, where it would otherwise be NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
// Negative until t is about 0.63: at t = 0.5 it is about -0.088.
float InBack(float t) { return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT); }

// The Out curve of an In curve is its mirror image.
float Out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }

// The array size must follow the list: unfilled entries would pair an empty name with Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 16> NAMES = {{
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InCirc", Ease::InCirc},     {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
}};

}  // namespace

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return Out(t, InSine);
        case Ease::InOutSine: return InOut(t, InSine);
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return Out(t, InQuad);
        case Ease::InOutQuad: return InOut(t, InQuad);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Out(t, InCubic);
        case Ease::InOutCubic: return InOut(t, InCubic);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(t, InCirc);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(t, InBack);
        case Ease::InOutBack: return InOut(t, InBack);
    }
    return t;
}

std::optional<Ease> EaseByName(std::string_view name) {
    for (const auto& [known, ease] : NAMES) {
        if (known == name) return ease;
    }
    return std::nullopt;
}
