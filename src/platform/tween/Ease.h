// Ease: the curves that shape a tween's progress. ApplyEase maps linear progress t (0..1)
// to eased progress; the Back curves overshoot past 0 or 1 on their way.
#pragma once

#include <optional>
#include <string_view>

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
};

float ApplyEase(Ease ease, float t);

// The ease of that name ("OutQuad"), for eases written in data files; nothing when unknown.
std::optional<Ease> EaseByName(std::string_view name);
