// ViewUtils number texts, as tables: signs, the ten-thousand unit, Chinese and Roman
// numerals, numbers with one decimal at most.
#include "platform/engine/CapturingLogSink.h"
#include "util/ViewUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the number formatters of ViewUtils with tables of exact texts, so a change in rounding,
// cut-off or dropped zeros shows up as a failing row. The calls are independent and share no
// state. Signed numbers come as integers or as text; zero gets a plus sign, and text that is no
// number is returned unchanged with a warning.
TEST(ViewUtilsNumbersTest, SignedNumbers) {
    EXPECT_EQ(ViewUtils::GetSignedNumString(0), "+0");
    EXPECT_EQ(ViewUtils::GetSignedNumString(5), "+5");
    EXPECT_EQ(ViewUtils::GetSignedNumString(-5), "-5");
    EXPECT_EQ(ViewUtils::GetSignedNumString(std::string("--")), "--");
    EXPECT_EQ(ViewUtils::GetSignedNumString(std::string("12")), "+12");
    EXPECT_EQ(ViewUtils::GetSignedNumString(std::string("-3")), "-3");
    EXPECT_EQ(ViewUtils::GetSignedNumString(std::string("0")), "+0");

    CapturingLogSink log;
    EXPECT_EQ(ViewUtils::GetSignedNumString(std::string("ten")), "ten");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ten"));
}

TEST(ViewUtilsNumbersTest, ShortenedWithTheTenThousandUnit) {
    // Below a million the decimals are cut, not rounded: two up to 99999 (12399 is 1.2399, shown
    // as 1.23) and one from 100000 (123456 gives 12.3). From a million on, the value is rounded to
    // whole units: 234.5678 gives 235. Trailing zeros go, so 10010 is just 1.
    const struct {
        double wealth;
        const char* text;
    } cases[] = {
        {0, "0"},           {9999, "9999"},       {9999.4, "9999"},      {-50, "-50"},
        {10000, "1万"},     {10010, "1万"},       {10100, "1.01万"},     {12000, "1.2万"},
        {12345, "1.23万"},  {12399, "1.23万"},    {99999, "9.99万"},     {100000, "10万"},
        {123456, "12.3万"}, {150000, "15万"},     {999999, "99.9万"},    {1000000, "100万"},
        {2345678, "235万"}, {2344999, "234万"},   {123456789, "12346万"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ViewUtils::GetShortenDigitNumString(c.wealth), c.text) << c.wealth;
    }
}

TEST(ViewUtilsNumbersTest, ChineseNumeralsDigitByDigit) {
    // Zeros inside a number are left out, while zeros at its end become a single 零: compare 105
    // with 100.
    const struct {
        long long number;
        const char* text;
    } cases[] = {
        {0, "零"},
        {7, "七"},
        {10, "一十零"},
        {15, "一十五"},
        {100, "一百零"},
        {105, "一百五"},
        {1234, "一千二百三十四"},
        {20000, "二万零"},
        {123456, "一十二万三千四百五十六"},
        {1000001, "一百一"},
        {12345678, "一二百三十四万五千六百七十八"},  // eight digits and more take no unit
        {-5, "零十五"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ViewUtils::NumberToChinese(c.number), c.text) << c.number;
    }
}

TEST(ViewUtilsNumbersTest, RomanNumerals) {
    // Numbers below one have no Roman form and give an empty text. 1994 is built as M, CM, XC, IV.
    const struct {
        int n;
        const char* text;
    } cases[] = {{-3, ""},  {0, ""},    {1, "I"},     {4, "IV"},     {9, "IX"},
                 {14, "XIV"}, {40, "XL"}, {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ViewUtils::GetRomanNumber(c.n), c.text) << c.n;
    }
}

TEST(ViewUtilsNumbersTest, OneDecimalAtMost) {
    // Halves round away from zero, so 2.25 gives 2.3 and -1.25 gives -1.3. A decimal of zero is
    // dropped after rounding: 1.96 becomes 2.
    const struct {
        double num;
        const char* text;
    } floats[] = {{2, "2"}, {2.25, "2.3"}, {2.04, "2"}, {1.96, "2"}, {0.05, "0.1"}, {-1.25, "-1.3"}, {0, "0"}};
    for (const auto& c : floats) {
        EXPECT_EQ(ViewUtils::GetFloatNum(c.num), c.text) << c.num;
    }

    EXPECT_EQ(ViewUtils::GetAcceleratorDegree(0), "1");
    EXPECT_EQ(ViewUtils::GetAcceleratorDegree(50), "1.5");
    // The degree is 1 plus a percentage: 1 + 125 / 100 = 2.25, shown as 2.3.
    EXPECT_EQ(ViewUtils::GetAcceleratorDegree(125), "2.3");
    EXPECT_EQ(ViewUtils::GetAcceleratorDegree(-100), "0");
}

}  // namespace
