// Utf8: reading UTF-8 text one character at a time, as the text rasterizer and the line
// breaker both walk it. A broken sequence reads as one replacement character per byte, so a
// label with bad bytes still draws what it can.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace Utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The code point starting at `text[at]` and its length in bytes.
inline std::pair<char32_t, size_t> Decode(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return {REPLACEMENT, 1};
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {REPLACEMENT, 1};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

// The longest start of `text` of at most `bytes` bytes that ends between two characters.
inline size_t CharacterBoundary(std::string_view text, size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

}  // namespace Utf8
