// DateTime: a calendar date and time of day without a zone, counted in ticks of 100
// nanoseconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar, the way the
// game's stored times and its local clock count. Now() is the device's local time,
// UtcNow() the same instant in UTC.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

class DateTime {
public:
    static constexpr long long TICKS_PER_SECOND = 10'000'000LL;
    static constexpr long long TICKS_PER_DAY = 86'400LL * TICKS_PER_SECOND;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr long long UNIX_EPOCH_TICKS = 621'355'968'000'000'000LL;

    DateTime() = default;
    explicit DateTime(long long ticks) : ticks_(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Now();
    static DateTime UtcNow();
    // The device's local offset from UTC at this moment, in seconds (east positive).
    static long long LocalUtcOffsetSeconds();
    // "yyyy-MM-dd", "yyyy/MM/dd", either followed by " H:mm[:ss]", or a time "H:mm[:ss]"
    // alone (on 0001-01-01); nothing for any other text or an impossible date or time.
    static std::optional<DateTime> Parse(std::string_view text);

    long long Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    DateTime AddSeconds(double seconds) const;
    // Seconds from `earlier` to this, with fraction; negative when `earlier` is later.
    double SecondsSince(const DateTime& earlier) const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil Date() const;
    long long TicksOfDay() const;

    long long ticks_ = 0;
};
