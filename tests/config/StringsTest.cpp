// The string table: the current language's text, English where a language lacks one (said
// once), placeholders filled in each language's order, and labels bound to an id following
// a change of language. Fixture tables stand in front of the game's own.
#include "config/Strings.h"
#include "platform/engine/Node.h"
#include "platform/render/TextFallbackHint.h"
#include "platform/widgets/Text.h"
#include "support/GameFixture.h"
#include "util/LocalizedText.h"

#include <gtest/gtest.h>

namespace {

class StringsTest : public GameFixture {
protected:
    std::vector<std::filesystem::path> FrontFolders() const override {
        return {std::string(QUORVANE_FIXTURES) + "/strings"};
    }

    int Reports(LogLevel level, const std::string& words) const {
        int count = 0;
        for (const auto& entry : log.Entries()) count += entry.level == level && entry.message.find(words) != std::string::npos;
        return count;
    }
};

TEST_F(StringsTest, ALanguageShowsItsOwnTextsAndEnglishWhereItHasNoneSaidOnce) {
    EXPECT_EQ(Strings::Get("title"), "PLAY");
    Strings::Use("fr");
    EXPECT_EQ(Strings::Language(), "fr");
    EXPECT_EQ(TextFallbackHint::Current(), "fr") << "labels choose their fallback faces by the language";
    EXPECT_EQ(Strings::Get("title"), "JOUER");
    EXPECT_EQ(Strings::Format("pairs", 12), "Encore 12 paires");
    EXPECT_EQ(Strings::Get("untranslated"), "Only in English");
    EXPECT_EQ(Strings::Get("untranslated"), "Only in English");
    EXPECT_EQ(Reports(LogLevel::Warning, "\"untranslated\" has no fr text"), 1);

    EXPECT_EQ(Strings::Get("nowhere"), "nowhere") << "an id no table has shows as itself";
    Strings::Get("nowhere");
    EXPECT_EQ(Reports(LogLevel::Error, "there is no text \"nowhere\""), 1);
}

TEST_F(StringsTest, PlaceholdersFollowEachLanguagesOrderAndAMismatchShowsTheTextUnfilled) {
    EXPECT_EQ(Strings::Format("score", 3, 5), "3 of 5");
    Strings::Use("fr");
    // The French text asks for a third value it is never given.
    EXPECT_EQ(Strings::Format("score", 3, 5), "{2} sur {0}");
    EXPECT_EQ(Reports(LogLevel::Error, "the fr text \"score\" does not take 2 values"), 1);
}

TEST_F(StringsTest, AMissingTableShowsEnglishAndEachLanguageNamesItself) {
    // Italian: a language the game ships no table for.
    Strings::Use("it");
    EXPECT_EQ(Reports(LogLevel::Error, "there is no text table \"Config/Strings/it\""), 1);
    EXPECT_EQ(Strings::Get("title"), "PLAY");
    EXPECT_EQ(Strings::TextIn("fr", "language.name"), "Français");
    EXPECT_EQ(Strings::TextIn("fr", "untranslated"), "") << "no English in a language's own words";
}

TEST_F(StringsTest, ABoundLabelFollowsAChangeOfLanguageOnTheNextFrameAndCodeTextEndsTheBinding) {
    Node* node = Node::Create("Label");
    Text* label = node->AddComponent<Text>();
    LocalizedText::Bind(node, "pairs", {"7"});
    Node* plain = Node::Create("Plain");
    Text* plainLabel = plain->AddComponent<Text>();
    LocalizedText::Bind(plain, "title");
    EXPECT_EQ(label->text, "7 pairs left");

    LocalizedText::WritePlain(*plainLabel, "42");
    Strings::Use("fr");
    Tick();
    EXPECT_EQ(label->text, "Encore 7 paires");
    EXPECT_EQ(plainLabel->text, "42") << "a label code wrote itself keeps its text";

    // A label hidden through the change shows the new words as soon as it is shown again.
    node->SetActive(false);
    Strings::Use("en");
    Tick();
    node->SetActive(true);
    EXPECT_EQ(label->text, "7 pairs left");
}

}  // namespace
