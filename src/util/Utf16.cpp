/*
 * Converts text in both directions by way of single code points. FromUtf8 decodes one code point
 * at a time and splits those past 0xFFFF into surrogate pairs; ToUtf8 joins the pairs again and
 * hands each code point to AppendUtf8. Bad input does not stop either direction: it is replaced in
 * the first and dropped in the second.
 */
#include "util/Utf16.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The code point starting at `at`, advancing `at` past it.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        point = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        point = lead & 0x07;
        minimum = 0x10000;
    } else {
        return REPLACEMENT;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed and starts the next call: E4 BD
        // followed by 'A' reads as one U+FFFD and then 'A'.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return REPLACEMENT;
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return REPLACEMENT;
    return point;
}

// Does not check `point`; ToUtf8 passes only whole code points that are not surrogates. 0x20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string units;
    // Enough for any input: each unit uses up at least one byte, and a pair comes from four.
    units.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const char32_t point = DecodeUtf8(text, at);
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            const char32_t offset = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (!IsSurrogate(unit)) {
            // Needs a high surrogate directly followed by a low one. Otherwise neither branch runs
            // and the lone unit adds nothing.
            AppendUtf8(out, unit);
        } else if (unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200, that is 0x1F600. The extra step of
            // `i` then skips the low unit.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        }
    }
    return out;
}
