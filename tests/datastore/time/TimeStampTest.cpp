/*
 * Tests the conversions between calendar dates, 32-bit second counts and six-byte logger stamps.
 * The parameterized tests run once for each entry of kTestTimeZones, with a ScopedTimeZone built
 * from that entry for the fixture's life, and every run expects the same numbers.
 * CTimeStampConverter ties the free functions together: ToDayAndTime splits a stamp into midnight
 * and time of day, ToSeconds adds the two, and FromSeconds writes a stamp back.
 */
#include "datastore/time/TimeStamp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "support/ScopedTimeZone.h"

namespace {

class TimeStampInZone : public ::testing::TestWithParam<const char*> {
protected:
    ScopedTimeZone zone_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, TimeStampInZone, ::testing::ValuesIn(kTestTimeZones));

TEST_P(TimeStampInZone, DateToSecondsIsCivilArithmetic)
{
    struct Case {
        int year, month, day;
        int32_t seconds;
    };
    // Years below 50 gain 2000 and years 50 to 99 gain 1900, while 111 counts from 1900 and 1999
    // or 2011 are full years. Out-of-range parts roll over: 2012-02-30 becomes 2012-03-01, month
    // 13 of 2011 becomes 2012-01-01, and day 0 of January 2000 becomes 1999-12-31.
    const Case cases[] = {
        {2011, 10, 30, 1319932800},
        {11, 10, 30, 1319932800},     // two-digit year below 50: 20xx
        {111, 10, 30, 1319932800},    // years since 1900
        {99, 1, 1, 915148800},        // two-digit year from 50: 19xx
        {1999, 1, 1, 915148800},
        {1970, 1, 1, 86400},          // day 1 of 1970 counts as day 2
        {1970, 3, 1, 5184000},
        {2012, 2, 30, 1330560000},    // days past the month's end roll over
        {2011, 13, 1, 1325376000},    // and months past the year's end
        {2000, 1, 0, 946598400},
        {2000, 2, 29, 951782400},
        {2038, 1, 19, 2147472000},
        {2050, 1, 1, INT_MAX},        // beyond the count: its end
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateToSeconds(c.year, c.month, c.day), c.seconds) << c.year << "-" << c.month << "-" << c.day;
}

TEST_P(TimeStampInZone, SecondsToDateGivesWeekdayAndYearsSince1900)
{
    struct Case {
        int32_t seconds;
        int weekday, day, month, year;
    };
    // The returned weekday counts from Sunday as 0: 30 October 2011 is a Sunday and 1 January 1970
    // a Thursday. The month runs 1 to 12, and INT_MAX lands on 2038-01-19.
    const Case cases[] = {
        {1319932800, 0, 30, 10, 111},
        {1319932800 + 86399, 0, 30, 10, 111},
        {951782400, 2, 29, 2, 100},
        {0, 4, 1, 1, 70},
        {-5, 4, 1, 1, 70},  // negative counts count as 0
        {INT_MAX, 2, 19, 1, 138},
    };
    for (const Case& c : cases) {
        // Outputs start at -1, so an output the call leaves untouched fails the check.
        int day = -1, month = -1, year = -1;
        EXPECT_EQ(SecondsToDate(c.seconds, day, month, year), c.weekday) << c.seconds;
        EXPECT_EQ(day, c.day) << c.seconds;
        EXPECT_EQ(month, c.month) << c.seconds;
        EXPECT_EQ(year, c.year) << c.seconds;
    }
}

TEST_P(TimeStampInZone, StampsConvertBothWays)
{
    const CTimeStampConverter converter;
    const uint8_t bytes[LoggerTimeStamp::kSize] = {0x85, 30, 12, 30, 10, 11};  // bit 7 of the seconds is masked off
    const LoggerTimeStamp stamp = LoggerTimeStamp::FromBytes(bytes);
    int32_t midnight = 0, timeOfDay = 0;
    // 12:30:05 is 45005 seconds into the day, and ToSeconds is midnight plus that: 1319932800 +
    // 45005 = 1319977805.
    converter.ToDayAndTime(stamp, midnight, timeOfDay);
    EXPECT_EQ(midnight, 1319932800);
    EXPECT_EQ(timeOfDay, 12 * 3600 + 30 * 60 + 5);
    EXPECT_EQ(converter.ToSeconds(stamp), 1319977805);

    LoggerTimeStamp back;
    converter.FromSeconds(1319977845, back);
    uint8_t written[LoggerTimeStamp::kSize] = {};
    back.ToBytes(written);
    // The bytes hold seconds, minutes, hours, day, month and two-digit year, in that order.
    const uint8_t expected[LoggerTimeStamp::kSize] = {45, 30, 12, 30, 10, 11};
    EXPECT_EQ(0, memcmp(written, expected, sizeof expected));

    converter.FromSeconds(-1, back);
    EXPECT_EQ(converter.ToSeconds(back), 86400) << "1970-01-01 reads back as the second of January";
}

TEST_P(TimeStampInZone, FromSecondsThenToSecondsKeepsEveryCountFrom1971To2037)
{
    const CTimeStampConverter converter;
    // Starts at 1971-01-01, which is 365 days of seconds. Each step adds 13 days plus 3607
    // seconds, so the time of day drifts across hours, minutes and seconds. ASSERT stops at the
    // first count that does not come back unchanged.
    for (int64_t seconds = 31536000; seconds < INT_MAX; seconds += 86400 * 13 + 3607) {
        LoggerTimeStamp stamp;
        converter.FromSeconds(int32_t(seconds), stamp);
        ASSERT_EQ(converter.ToSeconds(stamp), seconds);
    }
}

TEST(TimeToSeconds, AddsHoursMinutesAndSeconds)
{
    EXPECT_EQ(TimeToSeconds(0, 0, 0), 0);
    EXPECT_EQ(TimeToSeconds(23, 59, 59), 86399);
    // Hours past 23 are not wrapped into the next day.
    EXPECT_EQ(TimeToSeconds(25, 0, 0), 90000);
}

TEST(TimeStampConverter, SiteCodeWidthsComeFromTheCaller)
{
    const CTimeStampConverter plain;
    EXPECT_EQ(plain.SiteCodeWidth1(), 4);
    EXPECT_EQ(plain.SiteCodeWidth2(), 3);
    const CTimeStampConverter given(6, 1);
    EXPECT_EQ(given.SiteCodeWidth1(), 6);
    EXPECT_EQ(given.SiteCodeWidth2(), 1);
}

}  // namespace
