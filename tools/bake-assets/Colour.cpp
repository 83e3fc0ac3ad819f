// Colour parsing and mixing for the art recipes and painters.
#include "Colour.h"

#include <algorithm>

namespace {

// Reads recipe colours from hex text and blends them channel by channel. Darker scales towards
// black by itself, while Lighter goes through Mix, whose limits on the blend factor gradients also
// rely on.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Colour> Colour::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three rounds and leave alpha at 1; nine give four. "#FF8000" becomes
    // 1, about 0.502, 0 and alpha 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

Colour Colour::Darker(float amount) const {
    const float keep = 1.0f - std::clamp(amount, 0.0f, 1.0f);
    return {r * keep, g * keep, b * keep, a};
}

Colour Colour::Lighter(float amount) const {
    // Mix also moves alpha towards white's 1, so the original alpha is put back afterwards.
    const Colour lighter = Mix(*this, White(), amount);
    return lighter.WithAlpha(a);
}

Colour Colour::Mix(const Colour& from, const Colour& to, float t) {
    // Values outside 0..1 give the nearer end colour, so a gradient stays flat beyond its limits.
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}
