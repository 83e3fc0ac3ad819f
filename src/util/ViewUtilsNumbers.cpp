// ViewUtils: number text.
#include "platform/engine/Log.h"
#include "util/ViewUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// `units` (not negative) hundredths, or tenths with `decimals` 1, without trailing zeros:
// 123 "1.23", 120 "1.2", 100 "1".
std::string TrimmedDecimal(long long units, int decimals) {
    // The scale splits the count into whole part and remainder: 123 hundredths give 1 and 23.
    const long long scale = decimals == 2 ? 100 : 10;
    const long long whole = units / scale;
    const long long fraction = units % scale;
    if (fraction == 0) return fmt::format("{}", whole);
    // A remainder ending in zero loses that digit, so 120 hundredths leave 20 and print as "1.2".
    if (decimals == 2 && fraction % 10 == 0) return fmt::format("{}.{}", whole, fraction / 10);
    // Hundredths are padded to two digits, or 105 would read "1.5" instead of "1.05".
    return decimals == 2 ? fmt::format("{}.{:02}", whole, fraction) : fmt::format("{}.{}", whole, fraction);
}

std::string ChineseOfText(const std::string& digits) {
    static constexpr const char* DIGIT_WORDS[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static constexpr const char* PLACE_UNITS[] = {"", "", "十", "百", "千", "万", "十", "百"};
    const char first = digits.front();
    std::string result = first >= '1' && first <= '9' ? DIGIT_WORDS[first - '0'] : DIGIT_WORDS[0];
    if (digits.size() == 1) return result;
    // The unit is chosen by how many digits are left, this one included: "105" has three, so its
    // first digit takes "百". Beyond seven digits the table ends and no unit is added.
    if (digits.size() < std::size(PLACE_UNITS)) result += PLACE_UNITS[digits.size()];
    // The rest is read as a number again, so its leading zeros vanish ("05" is "五").
    const std::string rest = digits.substr(1);
    long long value = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Each call handles one leading digit and passes on a shorter number: "123" gives "一百", then
    // "23" gives "二十", then "3" gives "三".
    return result + ChineseOfText(std::to_string(value));
}

}  // namespace

std::string ViewUtils::GetSignedNumString(int num) {
    // Negative numbers bring their own sign; zero counts as positive.
    return num < 0 ? std::to_string(num) : "+" + std::to_string(num);
}

std::string ViewUtils::GetSignedNumString(const std::string& num) {
    if (num == "--") return num;
    std::string_view text(num);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so "+5" has to lose its sign before it is read.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking `end` turns away text with a readable start, such as "5a"; a number too large for
    // int fails through `error`. Both come back unchanged.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Log::Warning("ViewUtils.GetSignedNumString: not a number: " + num);
        return num;
    }
    return GetSignedNumString(value);
}

std::string ViewUtils::GetShortenDigitNumString(double wealth) {
    // Truncation works on whole hundredths and tenths of the unit, counted from the number
    // itself, so no product of floats can fall a hair short of a boundary.
    if (wealth < 10'000.0) return fmt::format("{}", std::llround(wealth));
    // Cut, not rounded: 12345 gives 123 hundredths and "1.23万", and 99999 stays "9.99万" instead of
    // jumping to "10万".
    if (wealth < 100'000.0) return TrimmedDecimal(static_cast<long long>(std::floor(wealth / 100.0)), 2) + "万";
    // One decimal is left in this range: 129999 gives 129 tenths and "12.9万".
    if (wealth < 1'000'000.0) return TrimmedDecimal(static_cast<long long>(std::floor(wealth / 1'000.0)), 1) + "万";
    // From a million on the value is rounded to whole units, unlike the two ranges above, so
    // 2345678 becomes "235万".
    return fmt::format("{}万", std::llround(wealth / 10'000.0));
}

std::string ViewUtils::NumberToChinese(long long number) { return ChineseOfText(std::to_string(number)); }

std::string ViewUtils::GetRomanNumber(int n) {
    // Largest first, with the subtractive pairs as entries of their own, so plain repeated
    // subtraction gives the right form: 1994 is M, CM, XC, IV.
    static constexpr int VALUES[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static constexpr const char* NUMERALS[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    std::string roman;
    for (size_t i = 0; i < std::size(VALUES) && n > 0; ++i) {
        while (n >= VALUES[i]) {
            roman += NUMERALS[i];
            n -= VALUES[i];
        }
    }
    return roman;
}

std::string ViewUtils::GetFloatNum(double num) {
    // Halves round away from zero, as the format "0.#" does.
    const long long tenths = std::llround(num * 10.0);
    // The sign is taken from the rounded value and set apart because TrimmedDecimal needs a count
    // that is not negative; -0.04 rounds to no tenths and prints "0", not "-0".
    const std::string sign = tenths < 0 ? "-" : "";
    return sign + TrimmedDecimal(std::llabs(tenths), 1);
}

// `degree` is a percentage on top of the normal 100, so 50 gives "1.5".
std::string ViewUtils::GetAcceleratorDegree(double degree) { return GetFloatNum((degree + 100.0) / 100.0); }
