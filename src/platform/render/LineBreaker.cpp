#include "platform/render/LineBreaker.h"

#include "platform/render/Utf8.h"

#include <algorithm>
#include <iterator>

namespace {

// The scripts written without spaces between words, and their punctuation.
bool WrittenWithoutSpaces(char32_t code) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range RANGES[] = {
        {0x2E80, 0x2FFF},    // CJK radicals, Kangxi radicals, ideographic description
        {0x3000, 0x30FF},    // CJK symbols and punctuation, hiragana, katakana
        {0x3100, 0x312F},    // bopomofo
        {0x3190, 0x33FF},    // kanbun, strokes, katakana extension, enclosed and compatibility forms
        {0x3400, 0x4DBF},    // Han, extension A
        {0x4E00, 0x9FFF},    // Han
        {0xF900, 0xFAFF},    // Han compatibility ideographs
        {0xFE30, 0xFE4F},    // CJK compatibility forms
        {0xFF00, 0xFFEF},    // full-width and half-width forms
        {0x20000, 0x3FFFF},  // Han, supplementary planes
    };
    return std::any_of(std::begin(RANGES), std::end(RANGES),
                       [code](const Range& range) { return code >= range.first && code <= range.last; });
}

// Closing punctuation, small kana and marks that belong to the character before them.
constexpr char32_t NEVER_STARTS_A_LINE[] = {
    U'、', U'。', U'，', U'．', U'！', U'？', U'：', U'；', U'」', U'』', U'）', U'】', U'〉', U'》', U'〕', U'〗',
    U'〙', U'〟', U'］', U'｝', U'｡', U'､', U'｣', U'ー', U'ｰ', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ',
    U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ',
    U'ヶ', U'ゝ', U'ゞ', U'ヽ', U'ヾ', U'々', U'・', U'…', U'‥', U'’', U'”', U'»', U'›', U'!', U'?', U',',
    U'.', U':', U';', U')', U']', U'}', U'%',
};
constexpr char32_t NEVER_ENDS_A_LINE[] = {
    U'「', U'『', U'（', U'【', U'〈', U'《', U'〔', U'〖', U'〘', U'〝', U'［', U'｛', U'｢', U'‘', U'“', U'«',
    U'‹', U'(', U'[', U'{',
};

bool Among(char32_t code, const auto& list) { return std::find(std::begin(list), std::end(list), code) != std::end(list); }

}  // namespace

bool LineBreaker::BreaksBetween(char32_t before, char32_t after) {
    if (before == U' ' || after == U' ') return false;
    if (!WrittenWithoutSpaces(before) && !WrittenWithoutSpaces(after)) return false;
    return !Among(after, NEVER_STARTS_A_LINE) && !Among(before, NEVER_ENDS_A_LINE);
}

std::vector<LineBreaker::Break> LineBreaker::Breaks(std::string_view paragraph) {
    std::vector<Break> breaks;
    char32_t previous = 0;
    for (size_t at = 0; at < paragraph.size();) {
        const auto [code, length] = Utf8::Decode(paragraph, at);
        if (code == U' ') {
            breaks.push_back({at, true});
        } else if (at > 0 && BreaksBetween(previous, code)) {
            breaks.push_back({at, false});
        }
        previous = code;
        at += length;
    }
    return breaks;
}
