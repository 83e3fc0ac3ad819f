// LineBreaker: where a paragraph may be broken into lines. Every space is a place to break
// (the space is dropped there), as in the Latin and Cyrillic texts. Chinese and Japanese are
// written without spaces, so the places between two characters are breaks too where one of
// them is such a character (Han, kana, CJK punctuation, full-width forms), except that no
// line may start with closing punctuation, a small kana or the prolonged sound mark, and no
// line may end with an opening bracket. A Latin word inside such text is never broken.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class LineBreaker {
public:
    struct Break {
        size_t at = 0;         // byte offset: the space dropped there, or the first byte of the next line
        bool atSpace = false;  // the break is at a space (dropped when the line ends there)
        bool operator==(const Break&) const = default;
    };

    // The places `paragraph` (a text without line feeds) may be broken at, in order.
    static std::vector<Break> Breaks(std::string_view paragraph);
    // Whether a line may end after `before` and the next start with `after`, two characters
    // side by side without a space between.
    static bool BreaksBetween(char32_t before, char32_t after);
};
