/*
 * Converts between 6-byte logger stamps, calendar dates and 32-bit counts of seconds. Dates become
 * day counts from 1970-01-01 through DaysFromCivil and CivilFromDays, which work in 400-year eras
 * of 146097 days. Counts are clamped to the int32 range when they are made, and a negative count
 * reads as 0 when it is broken down. CTimeStampConverter joins DateToSeconds and TimeToSeconds. It
 * only stores and returns its two site-code widths.
 */
#include "datastore/time/TimeStamp.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity. For example, FloorDiv(-1, 400) is -1, where plain division
// gives 0, so dates before year 0 still fall into the right era.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to the given proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end. Trace for 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306,
    // dayOfEra 135080, and 4*146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

CivilDate CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // The divisions by 1460, 36524 and 146096 remove the leap days of the 4-, 100- and 400-year
    // cycles before dividing by 365.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    // The March-based index mp (0-11) maps back to months 3-12 and then 1-2. January and February
    // add 1 to the year.
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yearOfEra + era * 400 + (month <= 2)), month, day};
}

int32_t ClampToCount(int64_t seconds)
{
    return int32_t(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

struct BrokenDown {
    CivilDate date;
    int weekday;
    int hours;
    int minutes;
    int seconds;
};

BrokenDown BreakDown(int32_t count)
{
    // Clamping the count at 0 keeps days and rest non-negative, so the % results below are real
    // remainders. For example, days 3 gives weekday (3+4)%7 = 0, a Sunday.
    const int64_t seconds = std::max<int32_t>(count, 0);
    const int64_t days = seconds / kSecondsPerDay;
    const int64_t rest = seconds % kSecondsPerDay;
    // 1970-01-01 was a Thursday.
    return {CivilFromDays(days), int((days + 4) % 7), int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
}

}  // namespace

LoggerTimeStamp LoggerTimeStamp::FromBytes(const uint8_t* bytes)
{
    LoggerTimeStamp stamp;
    // The bytes are in the order seconds, minutes, hours, day, month, year, and bit 7 of seconds
    // is kept as read.
    stamp.seconds = bytes[0];
    stamp.minutes = bytes[1];
    stamp.hours = bytes[2];
    stamp.day = bytes[3];
    stamp.month = bytes[4];
    stamp.year = bytes[5];
    return stamp;
}

void LoggerTimeStamp::ToBytes(uint8_t* bytes) const
{
    bytes[0] = seconds;
    bytes[1] = minutes;
    bytes[2] = hours;
    bytes[3] = day;
    bytes[4] = month;
    bytes[5] = year;
}

CTimeStampConverter::CTimeStampConverter(int16_t siteCodeWidth1, int16_t siteCodeWidth2)
    : width1_(siteCodeWidth1), width2_(siteCodeWidth2)
{
}

void CTimeStampConverter::ToDayAndTime(const LoggerTimeStamp& stamp, int32_t& midnight, int32_t& timeOfDay) const
{
    midnight = DateToSeconds(stamp.year, stamp.month, stamp.day);
    // Only here is bit 7 of the seconds byte masked off.
    timeOfDay = TimeToSeconds(stamp.hours, stamp.minutes, stamp.seconds & 0x7F);
}

int32_t CTimeStampConverter::ToSeconds(const LoggerTimeStamp& stamp) const
{
    int32_t midnight = 0;
    int32_t timeOfDay = 0;
    ToDayAndTime(stamp, midnight, timeOfDay);
    // The sum is taken in 64 bits so that a date near the top of the range clamps instead of
    // wrapping.
    return ClampToCount(int64_t(midnight) + timeOfDay);
}

void CTimeStampConverter::FromSeconds(int32_t seconds, LoggerTimeStamp& stamp) const
{
    const BrokenDown t = BreakDown(seconds);
    stamp.seconds = uint8_t(t.seconds);
    stamp.minutes = uint8_t(t.minutes);
    stamp.hours = uint8_t(t.hours);
    stamp.day = uint8_t(t.date.day);
    stamp.month = uint8_t(t.date.month);
    // Only the last two digits of the year are kept. For example, 2011 becomes 11, and
    // DateToSeconds reads 11 back as 2011.
    stamp.year = uint8_t(t.date.year % 100);
}

int32_t DateToSeconds(int year, int month, int day)
{
    // For example, 95 stays 95 (1995), 11 becomes 111, 2011 becomes 111, and 150, being neither at
    // least 1900 nor below 50, stays 150 (2050).
    int yearsSince1900 = year;
    if (year >= 1900)
        yearsSince1900 = year - 1900;
    else if (year < 50)
        yearsSince1900 = 100 + year;
    if (yearsSince1900 == 70 && day == 1) day = 2;

    const int64_t monthIndex = int64_t(month) - 1;
    // The month rolls over through the year. Month 13 gives the next year's January, and month 0
    // gives December of the year before. The day then rolls by being added to the 1st, so 32
    // January lands on 1 February.
    const int64_t fullYear = 1900 + int64_t(yearsSince1900) + FloorDiv(monthIndex, 12);
    const int monthOfYear = int(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    const int64_t days = DaysFromCivil(fullYear, monthOfYear, 1) + int64_t(day) - 1;
    return ClampToCount(days * kSecondsPerDay);
}

int SecondsToDate(int32_t seconds, int& day, int& month, int& year)
{
    const BrokenDown t = BreakDown(seconds);
    day = t.date.day;
    month = t.date.month;
    year = t.date.year - 1900;
    return t.weekday;
}

int32_t TimeToSeconds(int hours, int minutes, int seconds)
{
    // The fields are not range-checked. For example, hours 25 give 90000.
    return ClampToCount(int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds);
}
