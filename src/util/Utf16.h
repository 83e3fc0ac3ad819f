// Utf16: conversions between the game's UTF-8 text and UTF-16 code units, for the text
// rules that count, cut or encode text unit by unit as the phones' text type stores it (a
// character outside the Basic Multilingual Plane is two units, a surrogate pair).
#pragma once

#include <string>
#include <string_view>

class Utf16 {
public:
    // Malformed UTF-8 bytes become U+FFFD.
    static std::u16string FromUtf8(std::string_view text);
    // A surrogate without its partner (text cut between the two units of a pair) is dropped.
    static std::string ToUtf8(std::u16string_view units);
    static bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
};
