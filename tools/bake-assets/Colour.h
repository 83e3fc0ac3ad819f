// Colour: a straight (not premultiplied) RGBA colour with channels in 0..1, as the art
// recipes write them ("#RRGGBB" or "#RRGGBBAA"), and the small colour maths the painters use.
#pragma once

#include <optional>
#include <string_view>

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Parses "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Colour> FromHex(std::string_view text);

    Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards black by `amount` (0 keeps the colour, 1 gives black); alpha is kept.
    Colour Darker(float amount) const;
    // Towards white by `amount`; alpha is kept.
    Colour Lighter(float amount) const;
    static Colour Mix(const Colour& from, const Colour& to, float t);

    static constexpr Colour White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};
