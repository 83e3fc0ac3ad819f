// ViewUtils: date and time text.
#include "platform/engine/Log.h"
#include "util/ViewUtils.h"

#include <charconv>
#include <string>

namespace {

// The zone the game's server times are given in.
constexpr long long SERVER_UTC_OFFSET_SECONDS = 8 * 3600;

std::string HourMinute(const DateTime& time) { return fmt::format("{:02}:{:02}", time.Hour(), time.Minute()); }

// The number `text` holds, spaces before it allowed; false when it holds anything else.
bool WholeNumber(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Reading must reach the end of the text, so "7x" is refused and not taken as 7.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Options 3 and 4 add the time through HourMinute, which pads to two digits, while year, month and
// day stay unpadded.
std::string ViewUtils::GetFormatDateString(const DateTime& dt, int option) {
    const int year = dt.Year();
    const int month = dt.Month();
    const int day = dt.Day();
    switch (option) {
    case 0: return fmt::format("{}月{}日", month, day);
    case 1: return fmt::format("{}年{}月", year, month);
    case 2: return fmt::format("{}月", month);
    case 3: return fmt::format("{}月{}日 {}", month, day, HourMinute(dt));
    case 4: return fmt::format("{0}-{1}-{2} {3}", year, month, day, HourMinute(dt));
    case 5: return fmt::format("{0}年{1}月{2}日", year, month, day);
    case 6: return fmt::format("{0}-{1}-{2}", year, month, day);
    default: return "";
    }
}

std::string ViewUtils::GetFormatDateTimeString(long long ticks, int option) {
    return GetFormatDateString(DateTime(ticks), option);
}

std::string ViewUtils::GetTimeByTimeZone(const std::string& time) {
    const std::optional<DateTime> parsed = DateTime::Parse(time);
    if (!parsed) {
        Log::Warning("ViewUtils.GetTimeByTimeZone: not a date-time: " + time);
        return "";
    }
    // The difference takes a UTC+8 time to the device's zone: at UTC+9 it is 3600 seconds, so
    // 23:30 becomes "00:30". The change of date does not show, as only hours and minutes are
    // returned.
    const long long shift = DateTime::LocalUtcOffsetSeconds() - SERVER_UTC_OFFSET_SECONDS;
    return HourMinute(parsed->AddSeconds(static_cast<double>(shift)));
}

DateTime ViewUtils::AddSeconds(const DateTime& time, double seconds) { return time.AddSeconds(seconds); }

std::string ViewUtils::GetItemTimeString(int hours) {
    if (hours < 24) return fmt::format("{}小时", hours);
    // Whole days are rounded down, so 47 hours still read "1天".
    return fmt::format("{}天", hours / 24);
}

std::string ViewUtils::MinutesToHour(int minutes) {
    // Divided as double to keep the fraction: 100 minutes are 1.67 hours and read "1.7小时".
    return fmt::format("{0}小时", GetFloatNum(static_cast<double>(minutes) / 60.0));
}

int ViewUtils::ParseTimeStrToSceconds(const std::string& s) {
    const size_t colon = s.find(':');
    if (colon == std::string::npos) return 0;
    const std::string_view text(s);
    const std::string_view first = text.substr(0, colon);
    // Without a second colon find returns npos; the count is then still larger than the rest of
    // the text, and substr stops at its end.
    const std::string_view second = text.substr(colon + 1, text.find(':', colon + 1) - colon - 1);
    // Taking the last two characters skips a date in front: "2024-05-03 09:07:30" leaves "09". A
    // single digit, as in "9:07", is used alone.
    const std::string_view hourDigits = first.substr(first.size() < 2 ? 0 : first.size() - 2);
    const std::string_view minuteDigits = second.substr(0, 2);
    int hours = 0;
    int minutes = 0;
    if (!WholeNumber(hourDigits, hours) || !WholeNumber(minuteDigits, minutes)) {
        Log::Warning("ViewUtils.ParseTimeStrToSceconds: no hours and minutes in " + s);
        return 0;
    }
    // For 09:07 this is 32400 + 420 = 32820; seconds in the text are not counted.
    return hours * 3600 + minutes * 60;
}

std::string ViewUtils::ParseTimeStrRemoveSceconds(const std::optional<std::string>& s) {
    if (!s) return "";
    const size_t colon = s->find(':');
    if (colon == std::string::npos) return *s + ":00";
    const size_t next = s->find(':', colon + 1);
    // The length between the colons leaves both out: in "09:07:30" they are at 2 and 5, so 5 - 2 -
    // 1 = 2 characters, "07". Without a second colon the rest is kept whole.
    return s->substr(0, colon) + ":" + s->substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

double ViewUtils::GetNowSecond() { return GetXDaysSecondFromNow(0); }

// Since both ends are local times, the result differs from a Unix timestamp by the device's UTC
// offset, 28800 seconds more at UTC+8. Do not mix it with the UTC values that CompareToCurrentTime
// takes. A day counts as 86400 seconds, and negative `days` look ahead.
double ViewUtils::GetXDaysSecondFromNow(int days) {
    const DateTime then = DateTime::Now().AddSeconds(-86400.0 * days);
    return then.SecondsSince(DateTime(1970, 1, 1));
}

bool ViewUtils::CompareToCurrentTime(long long milSeconds, double dSeconds) {
    constexpr long long TICKS_PER_MILLISECOND = DateTime::TICKS_PER_SECOND / 1000;
    // Milliseconds become ticks and are added to the ticks of 1970-01-01, giving a UTC time for
    // the other overload.
    return CompareToCurrentTime(DateTime(DateTime::UNIX_EPOCH_TICKS + milSeconds * TICKS_PER_MILLISECOND), dSeconds);
}

bool ViewUtils::CompareToCurrentTime(const DateTime& time, double dSeconds) {
    // `time` must be in UTC as well, or the zone offset enters the comparison. With `dSeconds` 60
    // it has to be at least a minute ahead; a negative value also accepts times that far in the
    // past.
    return time.SecondsSince(DateTime::UtcNow()) >= dSeconds;
}
