// ViewUtils date and time texts and the DateTime they work on. The device's time zone is
// pinned for each test (fixed POSIX zones, no daylight saving) and restored afterwards.
#include "platform/engine/CapturingLogSink.h"
#include "util/DateTime.h"
#include "util/ViewUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// TZ belongs to the whole process, so each test saves it, starts in JST and puts it back.
// googletest runs TearDown after a failed assertion too, so a failure does not leak its zone into
// later tests.
class ViewUtilsTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        PinZone("JST-9");
    }
    void TearDown() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // POSIX zone strings give the offset to add to local time to reach UTC, so the sign is
    // reversed: "JST-9" is nine hours ahead of UTC and "EST5" five behind. Without tzset the C
    // library may go on using the earlier zone.
    static void PinZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    // Empty when TZ was not set at all, which TearDown must tell apart from a TZ set to an empty
    // text.
    std::optional<std::string> savedZone;
};

// Ticks count from the first day of year 1. The dates cover both ends of the range and the century
// rule: 2000 is a leap year, 1900 is not.
TEST_F(ViewUtilsTimeTest, CalendarDatesRoundTripThroughTicks) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    for (const DateTime& date : {DateTime(2024, 2, 29, 23, 59, 58), DateTime(2000, 2, 29), DateTime(1900, 3, 1, 1, 2, 3),
                                 DateTime(1, 1, 1), DateTime(9999, 12, 31, 23, 59, 59)}) {
        const DateTime back(date.Ticks());
        // Rebuilding the date from its fields checks each field getter as well as the tick
        // arithmetic.
        EXPECT_EQ(DateTime(back.Year(), back.Month(), back.Day(), back.Hour(), back.Minute(), back.Second()), date);
    }
    const DateTime afterFebruary = DateTime(1900, 2, 28).AddSeconds(86400);
    EXPECT_EQ(afterFebruary.Month(), 3) << "1900 is no leap year";
    EXPECT_EQ(afterFebruary.Day(), 1);
    // 30 + 45 seconds carries through minute, hour, day, month and year.
    EXPECT_EQ(ViewUtils::AddSeconds(DateTime(2024, 12, 31, 23, 59, 30), 45), DateTime(2025, 1, 1, 0, 0, 15));
}

TEST_F(ViewUtilsTimeTest, ParsingAcceptsDatesAndTimesAndRejectsImpossibleOnes) {
    EXPECT_EQ(DateTime::Parse("2024-05-03 09:07:05"), DateTime(2024, 5, 3, 9, 7, 5));
    EXPECT_EQ(DateTime::Parse("2024/5/3 9:07"), DateTime(2024, 5, 3, 9, 7, 0));
    EXPECT_EQ(DateTime::Parse("2024-05-03"), DateTime(2024, 5, 3));
    // A time without a date falls on the first day of year 1.
    EXPECT_EQ(DateTime::Parse("10:30"), DateTime(1, 1, 1, 10, 30, 0));
    // Besides impossible values, an hour without minutes and a time placed before the date are
    // refused.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "25:00", "10:60", "2024-05-03 10", "noon", "10:30 2024-05-03"}) {
        EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
    }
}

TEST_F(ViewUtilsTimeTest, DateFormatsByOption) {
    const DateTime dt(2024, 5, 3, 9, 7, 0);
    // Month and day are written without a leading zero, hour and minute with one. Options outside
    // 0 to 6 give an empty text.
    const struct {
        int option;
        const char* text;
    } cases[] = {{0, "5月3日"},          {1, "2024年5月"},    {2, "5月"},      {3, "5月3日 09:07"},
                 {4, "2024-5-3 09:07"}, {5, "2024年5月3日"}, {6, "2024-5-3"}, {7, ""},
                 {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ViewUtils::GetFormatDateString(dt, c.option), c.text) << c.option;
    }
    EXPECT_EQ(ViewUtils::GetFormatDateString(DateTime(2024, 12, 31, 23, 59, 0), 3), "12月31日 23:59");
    EXPECT_EQ(ViewUtils::GetFormatDateTimeString(DateTime(2024, 12, 31, 23, 59, 0).Ticks(), 4), "2024-12-31 23:59");
    EXPECT_EQ(ViewUtils::GetFormatDateTimeString(0, 6), "1-1-1");
}

// Server times are read as UTC+8, which is why CST-8 leaves them unchanged. For JST-9, 10:30 is
// 02:30 UTC and so 11:30 local; for EST5, 01:00 is 17:00 UTC the day before and so 12:00. Only
// hour and minute come back, so a change of day does not show.
TEST_F(ViewUtilsTimeTest, ServerTimeInTheDevicesZone) {
    const struct {
        const char* zone;
        const char* serverTime;
        const char* local;
    } cases[] = {
        {"JST-9", "2024-05-01 10:30:00", "11:30"},
        {"UTC0", "2024-05-01 10:30:00", "02:30"},
        {"UTC0", "2024-05-01 07:59", "23:59"},  // into the day before
        {"EST5", "2024-05-01 01:00:00", "12:00"},
        {"CST-8", "2024-05-01 00:05:00", "00:05"},
        {"NPT-5:45", "2024-05-01 20:00:00", "17:45"},
        {"JST-9", "2024-05-01 23:30:00", "00:30"},  // into the next day
    };
    for (const auto& c : cases) {
        PinZone(c.zone);
        EXPECT_EQ(ViewUtils::GetTimeByTimeZone(c.serverTime), c.local) << c.zone << " " << c.serverTime;
    }
    CapturingLogSink log;
    EXPECT_EQ(ViewUtils::GetTimeByTimeZone("soon"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "soon"));
}

// Hours become days from 24 on, and the rest is dropped: 49 / 24 gives 2. Minutes become hours
// with at most one decimal, rounded: 100 / 60 = 1.67 gives 1.7, and 60 gives "1" without ".0".
TEST_F(ViewUtilsTimeTest, HoursBelowADayAndWholeDays) {
    EXPECT_EQ(ViewUtils::GetItemTimeString(0), "0小时");
    EXPECT_EQ(ViewUtils::GetItemTimeString(23), "23小时");
    EXPECT_EQ(ViewUtils::GetItemTimeString(24), "1天");
    EXPECT_EQ(ViewUtils::GetItemTimeString(49), "2天");
    EXPECT_EQ(ViewUtils::MinutesToHour(90), "1.5小时");
    EXPECT_EQ(ViewUtils::MinutesToHour(60), "1小时");
    EXPECT_EQ(ViewUtils::MinutesToHour(100), "1.7小时");
}

TEST_F(ViewUtilsTimeTest, TimeTextsToSecondsAndWithoutSeconds) {
    // Only hours and minutes count: 12:34 is 12 * 3600 + 34 * 60 = 45240, and the 56 seconds add
    // nothing. A date in front is skipped, and a text without a colon gives 0.
    const struct {
        const char* text;
        int seconds;
    } toSeconds[] = {{"2024-01-01 12:34:56", 45240}, {"12:34", 45240}, {"9:05", 32700},
                     {"12:34:56", 45240},            {"1234", 0},      {"", 0}};
    for (const auto& c : toSeconds) {
        EXPECT_EQ(ViewUtils::ParseTimeStrToSceconds(c.text), c.seconds) << c.text;
    }
    CapturingLogSink log;
    EXPECT_EQ(ViewUtils::ParseTimeStrToSceconds("ab:cd"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ab:cd"));

    EXPECT_EQ(ViewUtils::ParseTimeStrRemoveSceconds(std::nullopt), "");
    // A lone hour gets ":00", so the result still reads as a time.
    EXPECT_EQ(ViewUtils::ParseTimeStrRemoveSceconds("12"), "12:00");
    EXPECT_EQ(ViewUtils::ParseTimeStrRemoveSceconds("12:34"), "12:34");
    EXPECT_EQ(ViewUtils::ParseTimeStrRemoveSceconds("12:34:56"), "12:34");
}

// These values count the seconds from the epoch to the local clock reading, so they differ from
// std::time by the zone offset. The tolerance of 2 covers the time passing between the two clock
// readings.
TEST_F(ViewUtilsTimeTest, SecondsSinceTheEpochReadAsLocalTimes) {
    const double utcNow = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(ViewUtils::GetNowSecond(), utcNow + 9 * 3600, 2.0) << "the local clock is nine hours ahead";
    // The day count goes backwards: 2 means 172800 seconds before now.
    EXPECT_NEAR(ViewUtils::GetXDaysSecondFromNow(2), utcNow + 9 * 3600 - 2 * 86400, 2.0);
    PinZone("EST5");
    EXPECT_NEAR(ViewUtils::GetNowSecond(), utcNow - 5 * 3600, 2.0);
}

// The result is true when the given time lies further ahead of UTC now than the margin in seconds.
// 100 seconds ahead beats a margin of 50 but not 150, and a past time fails even with 0. The
// margins are far enough from 100 to absorb a slow run.
TEST_F(ViewUtilsTimeTest, ComparingWithTheCurrentUtcTime) {
    const long long nowMilliseconds = static_cast<long long>(std::time(nullptr)) * 1000;
    EXPECT_TRUE(ViewUtils::CompareToCurrentTime(nowMilliseconds + 100'000, 50.0));
    EXPECT_FALSE(ViewUtils::CompareToCurrentTime(nowMilliseconds + 100'000, 150.0));
    EXPECT_FALSE(ViewUtils::CompareToCurrentTime(nowMilliseconds - 100'000, 0.0));
    EXPECT_TRUE(ViewUtils::CompareToCurrentTime(DateTime::UtcNow().AddSeconds(10), 5.0));
    // Local time, nine hours ahead, is compared as it stands.
    EXPECT_TRUE(ViewUtils::CompareToCurrentTime(DateTime::Now().AddSeconds(10), 9 * 3600.0));
    // Local now plus 10 is 32410 seconds ahead of UTC now: more than the 32400 above, less than
    // the 32420 here.
    EXPECT_FALSE(ViewUtils::CompareToCurrentTime(DateTime::Now().AddSeconds(10), 9 * 3600.0 + 20.0));
}

}  // namespace
