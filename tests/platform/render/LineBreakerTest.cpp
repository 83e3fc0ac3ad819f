// Where lines may break: at spaces, and between CJK characters by the rules for punctuation
// and small kana.
#include "platform/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The paragraph with "|" at each break between characters; a break at a space shows as
// the space itself, since every space is one.
std::string Marked(const std::string& paragraph) {
    std::string marked;
    size_t from = 0;
    for (const LineBreaker::Break& at : LineBreaker::Breaks(paragraph)) {
        if (at.atSpace) {
            EXPECT_EQ(paragraph[at.at], ' ') << paragraph;
            continue;
        }
        marked += paragraph.substr(from, at.at - from) + "|";
        from = at.at;
    }
    return marked + paragraph.substr(from);
}

TEST(LineBreakerTest, BreaksBetweenCjkCharactersButNeverBeforeClosersOrAfterOpeners) {
    struct Case {
        const char* text;
        const char* marked;
    };
    const Case cases[] = {
        {"Tap two tiles", "Tap two tiles"},
        {"Привет, мир!", "Привет, мир!"},
        {"你好世界", "你|好|世|界"},
        {"你好。世界！", "你|好。|世|界！"},
        {"好、好，好：好；好？", "好、|好，|好：|好；|好？"},
        {"「開始」をタップ", "「開|始」|を|タッ|プ"},
        {"（中文）【新】《书》", "（中|文）|【新】|《书》"},
        {"ちょっとコーヒー", "ちょっ|と|コー|ヒー"},
        {"ァィゥェォャュョヮぁぃぅぇぉゃゅょゎ", "ァィゥェォャュョヮぁぃぅぇぉゃゅょゎ"},
        {"待って……ね・ね", "待っ|て……|ね・|ね"},
        {"用Quorvane来玩", "用|Quorvane|来|玩"},
        {"第3关", "第|3|关"},
        {"中文!中文.", "中|文!|中|文."},
        {"他说\u201c好\u201d", "他|说|\u201c好\u201d"},
        {"ＡＢＣ１２", "Ａ|Ｂ|Ｃ|１|２"},
        {"中 文  字", "中 文  字"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Marked(c.text), c.marked) << c.text;
}

TEST(LineBreakerTest, EverySpaceIsABreakAndIsDroppedThere) {
    const std::vector<LineBreaker::Break> breaks = LineBreaker::Breaks("a  b中");
    const std::vector<LineBreaker::Break> expected = {{1, true}, {2, true}, {4, false}};
    EXPECT_EQ(breaks, expected);
}

}  // namespace
