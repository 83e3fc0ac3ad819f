// ViewUtils text rules: display-width cutting, emoji removal, lengths and name checks
// against a word list, colour tags and colours, unicode escapes, UUIDs. Text rules count
// UTF-16 units, so the cases include characters outside the Basic Multilingual Plane.
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/resources/MemoryFileSource.h"
#include "util/ViewUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two rules explain the results. Text is cut only when its whole width exceeds the limit, and what
// is kept leaves two units for the dots. "abcdef" is 9 wide and stays whole at width 10, while
// "abcdefg" at 10.5 keeps five letters, because a sixth would make 9 + 2.
TEST(ViewUtilsTextTest, FixLengthStringCutsToTheDisplayWidth) {
    const struct {
        const char* text;
        int width;
        const char* cut;
    } cases[] = {
        {"abcdefgh", 10, "abcde..."},  // cut after 7.5, and 7.5 + 2 < 10 adds the third dot
        {"abcdefg", 10, "abcde..."},
        {"abcdef", 10, "abcdef"},      // 9 fits
        {"", 10, ""},
        {"一二三四五六", 10, "一二三四.."},  // 8 + 2 is not below 10: two dots
        {"一二三四五", 10, "一二三四五"},  // exactly 10 fits
        {"abc", 1, "a.."},              // nothing fits: the first character stays
        {"ĀĀĀĀĀĀĀĀ", 10, "ĀĀĀĀĀ..."},  // U+0100 is still 1.5 wide
        {"āāāāāā", 10, "āāāā.."},       // U+0101 is 2 wide
        {"ab😀cd", 8, "ab..."},          // an emoji is two units; a cut between them drops both
    };
    // The failure message carries both text and width, as several rows share the same width.
    for (const auto& c : cases) {
        EXPECT_EQ(ViewUtils::FixLengthString(c.text, c.width), c.cut) << c.text << " in " << c.width;
    }
}

// Removal drops both UTF-16 units of an emoji and leaves Chinese and accented letters alone.
TEST(ViewUtilsTextTest, EmojiRemovalAndPlayerNames) {
    EXPECT_EQ(ViewUtils::RemoveEmojiFromString("a😀b🎉"), "ab");
    EXPECT_EQ(ViewUtils::RemoveEmojiFromString(""), "");
    EXPECT_EQ(ViewUtils::RemoveEmojiFromString("中文é"), "中文é");
    EXPECT_EQ(ViewUtils::GetPlayerName("Tom😀"), "Tom");
    EXPECT_EQ(ViewUtils::GetPlayerName("abcdefghijk"), "abcdef...");
    // The two dots show that cutting comes before emoji removal: the bare "abcd" is only 6 wide
    // and would come back without dots. The cut falls inside the first emoji, whose counted half
    // makes 6 + 2 = 8, and 8 + 2 is not below 10, so there is no third dot.
    EXPECT_EQ(ViewUtils::GetPlayerName("abcd😀😀", 10), "abcd..");
}

// Chinese characters count 2 unless a second argument gives another weight, and other units count
// 1. "中文ab" is therefore 2 * 2 + 2 = 6, or 2 * 3 + 2 = 8 with weight 3.
TEST(ViewUtilsTextTest, LengthsAndAllowedNameCharacters) {
    EXPECT_EQ(ViewUtils::LengthOfText("abc"), 3);
    EXPECT_EQ(ViewUtils::LengthOfText("中文ab"), 6);
    EXPECT_EQ(ViewUtils::LengthOfText("中文ab", 3), 8);
    EXPECT_EQ(ViewUtils::LengthOfText("\u9FA5\u9FA6"), 3) << "U+9FA5 is the last counted character";
    EXPECT_EQ(ViewUtils::LengthOfText("😀"), 2);
    EXPECT_EQ(ViewUtils::LengthOfText(""), 0);

    for (const char* good : {"Player1", "玩家12", "Z", "\u4E00\u9FA5"}) EXPECT_TRUE(ViewUtils::NameMatch(good)) << good;
    // One entry for each way to fail: empty, a space, punctuation, an accented letter, a surrogate
    // pair, and the character just past U+9FA5.
    for (const char* bad : {"", "a b", "a_b", "é", "😀", "\u9FA6", "name!"}) EXPECT_FALSE(ViewUtils::NameMatch(bad)) << bad;
}

// The resource store is set through a static call and outlives a test, so TearDown clears it;
// otherwise the next test would read this one's word list.
class ViewUtilsWordListTest : public ::testing::Test {
protected:
    void TearDown() override { iResourceManager::UseStore(nullptr); }
    // The path constant has no extension, so ".json" is added for the file name. Each call
    // installs a new store, which lets one test try several lists in turn.
    void UseWordList(const std::string& text) {
        auto files = std::make_shared<MemoryFileSource>();
        files->Add(std::string(ViewUtils::SENSITIVE_WORDS_PATH) + ".json", text);
        iResourceManager::UseStore(std::make_shared<ResourceStore>(files));
    }
};

// A name fails when it contains a listed word anywhere, whatever the case. Words under keys other
// than "words" do not count, so "fine" passes. The " " entry is what rejects "a b", and passing
// false lifts only that entry: "a bad" still fails on "bad".
TEST_F(ViewUtilsWordListTest, NamesHoldingAListedWordAreRejected) {
    UseWordList(R"({"words": [" ", "Admin", "bad"], "other": ["fine"]})");
    EXPECT_TRUE(ViewUtils::CheckName("goodname"));
    EXPECT_TRUE(ViewUtils::CheckName("fine"));
    EXPECT_FALSE(ViewUtils::CheckName("SuperADMIN")) << "case does not matter";
    EXPECT_FALSE(ViewUtils::CheckName("notbadatall"));
    EXPECT_FALSE(ViewUtils::CheckName("a b"));
    EXPECT_TRUE(ViewUtils::CheckName("a b", false)) << "spaces allowed";
    EXPECT_FALSE(ViewUtils::CheckName("a bad", false));
}

// A missing file, an empty file, a file without "words" and broken JSON all mean no restrictions.
// "a b" passing shows that the ban on spaces comes from the list and is not built in.
TEST_F(ViewUtilsWordListTest, WithoutAListEveryNamePasses) {
    iResourceManager::UseStore(std::make_shared<ResourceStore>(std::make_shared<MemoryFileSource>()));
    EXPECT_TRUE(ViewUtils::CheckName("admin"));
    UseWordList("");
    EXPECT_TRUE(ViewUtils::CheckName("a b"));
    UseWordList(R"({"other": ["admin"]})");
    EXPECT_TRUE(ViewUtils::CheckName("admin"));

    // The sink has to exist before the broken list is read, or the warning would be missed.
    CapturingLogSink log;
    UseWordList("not json");
    EXPECT_TRUE(ViewUtils::CheckName("admin"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, ViewUtils::SENSITIVE_WORDS_PATH));
}

TEST_F(ViewUtilsWordListTest, ThePackagedListIsReadable) {
    iResourceManager::UseStore(std::make_shared<ResourceStore>(
        std::make_shared<DirectoryFileSource>(std::vector<std::filesystem::path>{QUORVANE_RESOURCES})));
    CapturingLogSink log;
    EXPECT_FALSE(ViewUtils::CheckName("The Admin"));
    // This name has no listed word but a space, so it fails here and passes on the next line. That
    // pair holds only while the packaged list keeps its space entry.
    EXPECT_FALSE(ViewUtils::CheckName("Lucky Cat"));
    EXPECT_TRUE(ViewUtils::CheckName("Lucky Cat", false));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ViewUtilsTextTest, ColourTagsAndColoursFromHex) {
    EXPECT_EQ(ViewUtils::QuoteColor("hi", "#FF0000"), "<color=#FF0000>hi</color>");
    EXPECT_EQ(ViewUtils::QuoteColor(5, "red"), "<color=red>5</color>");
    EXPECT_EQ(ViewUtils::QuoteColor(1.5, "red"), "<color=red>1.5</color>");

    // Each pair of digits is one channel divided by 255, in the order red, green, blue, alpha; 80
    // is 128, hence 128 / 255.
    EXPECT_EQ(ViewUtils::HexRGBA2Color("FF000080"), (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(ViewUtils::HexRGBA2Color("ff8000ff"), (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    CapturingLogSink log;
    // Two entries have the wrong length. The other two have eight characters but are not all hex
    // digits; "-1000000" would slip through a parser that accepts a sign.
    for (const char* bad : {"FFF", "GG000000", "#FF0000FF", "-1000000"}) {
        EXPECT_EQ(ViewUtils::HexRGBA2Color(bad), Color::white()) << bad;
    }
    // One warning for each bad text, so this number changes with the list above.
    EXPECT_EQ(log.Count(LogLevel::Warning, "HexRGBA2Color"), 4);
}

TEST(ViewUtilsTextTest, UnicodeEscapesBothWays) {
    EXPECT_EQ(ViewUtils::StringToUnicode("A中"), "/u0041/u4E2D");
    // A character outside the Basic Multilingual Plane becomes two escapes, one for each
    // surrogate, and the round trip below has to join them again.
    EXPECT_EQ(ViewUtils::StringToUnicode("😀"), "/uD83D/uDE00");
    EXPECT_EQ(ViewUtils::StringToUnicode(""), "");

    EXPECT_EQ(ViewUtils::UnicodeToString("/u0041/u4E2D"), "A中");
    EXPECT_EQ(ViewUtils::UnicodeToString("\\u0041\\u4e2d"), "A中") << "either prefix, either case";
    EXPECT_EQ(ViewUtils::UnicodeToString(ViewUtils::StringToUnicode("a😀b")), "a😀b");
    // An escape takes six characters. These ten hold one whole escape and four left over.
    EXPECT_EQ(ViewUtils::UnicodeToString("/u0041/u00"), "A") << "leftovers are ignored";
    EXPECT_EQ(ViewUtils::UnicodeToString("/u004"), "");

    CapturingLogSink log;
    EXPECT_EQ(ViewUtils::UnicodeToString("/uZZ41"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/uZZ41"));
}

TEST(ViewUtilsTextTest, UUIDsAreThirtyTwoLowerCaseHexDigits) {
    const std::string first = ViewUtils::GenerateUUID();
    ASSERT_EQ(first.size(), 32u);
    // isxdigit needs the cast because a negative char is undefined for it. isupper goes without,
    // since it runs only once the character is known to be a hex digit.
    for (char digit : first) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(digit)) && !std::isupper(digit)) << first;
    EXPECT_NE(ViewUtils::GenerateUUID(), first);
}

}  // namespace
