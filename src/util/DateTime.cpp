/*
 * Converts between tick counts, calendar fields and text. The single stored value is the tick
 * count; each calendar getter derives its field from it again, through Date() for the day and
 * TicksOfDay() for the time. Dates cross over by way of a day number counted from 1970-01-01,
 * which UNIX_EPOCH_DAYS shifts to the tick count's own start. Parse checks ranges before it builds
 * a value, whereas the constructor from calendar fields takes its arguments unchecked.
 */
#include "util/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr long long UNIX_EPOCH_DAYS = DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;

// Days from 1970-01-01 to a civil date, and back (H. Hinnant's algorithms, valid for
// every year of the range used here).
long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    // Subtracting 399 first makes the truncating division round down for negative years.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // The 153 formula gives the days before a month counted from March: 0 for March, 31 for April,
    // 61 for May.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // The corrections take out the leap days, so that dividing by 365 gives the right year. On the
    // era's last day, 146096, they leave 145999 and year 399; without the last term it would be
    // 146000 and year 400.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close a year counted from March, so they belong to the next calendar
    // year.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// `month` must be 1 to 12, since it indexes the table. 1900 is not a leap year, 2000 is.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Rounds toward negative infinity, where the language's division rounds toward zero. One tick
// before 0001-01-01 thus falls on day -1 rather than day 0, and its time of day stays positive.
long long FloorDiv(long long value, long long divisor) {
    long long quotient = value / divisor;
    if (value % divisor != 0 && (value < 0) != (divisor < 0)) --quotient;
    return quotient;
}

long long UnixTicksNow() {
    using Ticks = std::chrono::duration<long long, std::ratio<1, DateTime::TICKS_PER_SECOND>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text must be digits: from_chars skips no white space and takes no plus sign, and the
// last test refuses negative values. `out` can be written even when the result is false, as for
// "5x".
bool ParseNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "H:mm" or "H:mm:ss" into seconds of the day.
bool ParseTimeOfDay(std::string_view text, int& seconds) {
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ParseNumber(parts[0], hour) || !ParseNumber(parts[1], minute)) return false;
    if (parts.size() == 3 && !ParseNumber(parts[2], second)) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    // Written only after all the checks, so a failed parse leaves `seconds` as it was. "9:05"
    // gives 32700.
    seconds = hour * 3600 + minute * 60 + second;
    return true;
}

bool ParseDate(std::string_view text, int& year, int& month, int& day) {
    const char separator = text.find('/') != std::string_view::npos ? '/' : '-';
    const std::vector<std::string_view> parts = Split(text, separator);
    if (parts.size() != 3) return false;
    if (!ParseNumber(parts[0], year) || !ParseNumber(parts[1], month) || !ParseNumber(parts[2], day)) return false;
    // The month's range is tested before DaysInMonth is called, which relies on it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : ticks_((DaysFromCivil(year, month, day) + UNIX_EPOCH_DAYS) * TICKS_PER_DAY +
             (hour * 3600LL + minute * 60LL + second) * TICKS_PER_SECOND) {}

// Adds the offset in force at this moment, daylight saving included, to the UTC ticks.
DateTime DateTime::Now() { return DateTime(UNIX_EPOCH_TICKS + UnixTicksNow() + LocalUtcOffsetSeconds() * TICKS_PER_SECOND); }

DateTime DateTime::UtcNow() { return DateTime(UNIX_EPOCH_TICKS + UnixTicksNow()); }

long long DateTime::LocalUtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<long long>(local.tm_gmtoff);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const size_t space = text.find(' ');
    const std::string_view datePart = space == std::string_view::npos ? text : text.substr(0, space);
    const std::string_view timePart = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);

    int year = 1;
    int month = 1;
    int day = 1;
    int seconds = 0;
    // A colon in the first word means a time alone, so any further word makes the text invalid.
    // The date then keeps its starting values, 0001-01-01.
    if (datePart.find(':') != std::string_view::npos) {
        if (space != std::string_view::npos || !ParseTimeOfDay(datePart, seconds)) return std::nullopt;
    } else {
        if (!ParseDate(datePart, year, month, day)) return std::nullopt;
        if (!timePart.empty() && !ParseTimeOfDay(timePart, seconds)) return std::nullopt;
    }
    return DateTime(DateTime(year, month, day).ticks_ + seconds * TICKS_PER_SECOND);
}

DateTime::Civil DateTime::Date() const {
    Civil civil{};
    CivilFromDays(FloorDiv(ticks_, TICKS_PER_DAY) - UNIX_EPOCH_DAYS, civil.year, civil.month, civil.day);
    return civil;
}

long long DateTime::TicksOfDay() const { return ticks_ - FloorDiv(ticks_, TICKS_PER_DAY) * TICKS_PER_DAY; }

int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay() / (3600 * TICKS_PER_SECOND)); }
// TicksOfDay() is less than a day, so Hour() needs no remainder, while minutes and seconds do. At
// 9:05:07 there are 545 whole minutes, and 545 % 60 is 5.
int DateTime::Minute() const { return static_cast<int>(TicksOfDay() / (60 * TICKS_PER_SECOND) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay() / TICKS_PER_SECOND % 60); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick instead of truncating, so a product that lands just below a whole
    // tick does not lose it.
    return DateTime(ticks_ + std::llround(seconds * static_cast<double>(TICKS_PER_SECOND)));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // The subtraction is done on integers first. Present-day tick counts exceed 2^53, so
    // converting each to double beforehand would drop single ticks.
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TICKS_PER_SECOND);
}
