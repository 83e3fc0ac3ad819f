// Which language a player gets: the device's preferred languages matched by language, then
// by region; the command line over the stored choice over the device; English otherwise.
#include "config/LanguageChoice.h"
#include "config/Strings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the matching of preferred languages from a table of lists, then the order of precedence
// for a run. The second test is one sequence: each step relies on the preference stored by the
// steps before it.
TEST(LanguageChoiceTest, ThePreferredLanguagesAreMatchedByLanguageThenRegion) {
    struct Case {
        std::vector<std::string> preferred;
        std::string chosen;
    };
    // An unmatched language passes to the next, so ko-KR and it lead on to DE-at, matched despite
    // its letter case. Yet zh-TW gives English even with ja behind it. A script outranks the
    // region: zh-Hans-HK is simplified, zh-Hant-CN is not.
    const std::vector<Case> cases = {
        {{"fr-CA"}, "fr"},
        {{"de"}, "de"},
        {{"es-MX"}, "es"},
        {{"pt-PT"}, "pt-BR"},
        {{"pt_BR"}, "pt-BR"},
        {{"ru-RU"}, "ru"},
        {{"ja-JP"}, "ja"},
        {{"zh-CN"}, "zh-Hans"},
        {{"zh-SG"}, "zh-Hans"},
        {{"zh-Hans-HK"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh-TW", "ja"}, "en"},
        {{"zh-Hant-CN"}, "en"},
        {{"ko-KR", "it", "DE-at"}, "de"},
        {{"ko-KR"}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageChoice::FromPreferred(c.preferred), c.chosen)
            << (c.preferred.empty() ? std::string("(none)") : c.preferred.front());
    }
}

// A suite of its own, as googletest does not allow TEST and TEST_F under one suite name.
class LanguageChoiceRunTest : public GameFixture {};

TEST_F(LanguageChoiceRunTest, TheCommandLineBeatsTheStoredChoiceWhichBeatsTheDevice) {
    EXPECT_EQ(LanguageChoice::ForRun(std::nullopt, false), "en") << "a run that does not follow the device";
    EXPECT_EQ(LanguageChoice::ForRun(std::string("ja"), false), "ja");

    LanguageChoice::Choose("de");
    EXPECT_EQ(Strings::Language(), "de") << "a choice applies at once";
    EXPECT_EQ(PlayerPrefs::GetString(LanguageChoice::PREF_KEY), "de");
    EXPECT_EQ(LanguageChoice::ForRun(std::nullopt, true), "de");
    EXPECT_EQ(LanguageChoice::ForRun(std::string("fr"), true), "fr");

    LanguageChoice::Choose("xx");
    EXPECT_EQ(PlayerPrefs::GetString(LanguageChoice::PREF_KEY), "de") << "an unknown code is refused";
    // Written directly, because Choose would refuse this code.
    PlayerPrefs::SetString(LanguageChoice::PREF_KEY, "klingon");
    EXPECT_EQ(LanguageChoice::ForRun(std::nullopt, false), "en");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The stored language \"klingon\" is not one of the game's"));
}

}  // namespace
