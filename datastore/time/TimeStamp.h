#pragma once
// Logger time stamps and their conversion to and from seconds. Times are counts of seconds
// of local wall-clock time with no zone, broken down as if they were UTC.
#include <cstdint>

// The 6-byte stamp of logger files: seconds (bit 7 a flag, masked off), minutes, hours,
// day, month, two-digit year (below 50: 20xx).
struct LoggerTimeStamp {
    uint8_t seconds = 0;
    uint8_t minutes = 0;
    uint8_t hours = 0;
    uint8_t day = 1;
    uint8_t month = 1;
    uint8_t year = 0;

    static constexpr int kSize = 6;
    static LoggerTimeStamp FromBytes(const uint8_t* bytes);
    void ToBytes(uint8_t* bytes) const;
};


class CTimeStampConverter {
public:
    // Site-code widths 4 and 3.
    CTimeStampConverter() = default;
    CTimeStampConverter(int16_t siteCodeWidth1, int16_t siteCodeWidth2);

    void ToDayAndTime(const LoggerTimeStamp& stamp, int32_t& midnight, int32_t& timeOfDay) const;
    int32_t ToSeconds(const LoggerTimeStamp& stamp) const;
    void FromSeconds(int32_t seconds, LoggerTimeStamp& stamp) const;

    int16_t SiteCodeWidth1() const { return width1_; }
    int16_t SiteCodeWidth2() const { return width2_; }

private:
    int16_t width1_ = 4;
    int16_t width2_ = 3;
};

// Seconds at the start of the date. Years of 1900 on are full years, below 50 are 20xx,
// 50-99 are 19xx, other years count from 1900. Days and months past their end roll over.
// In 1970 a day of 1 counts as 2. Dates beyond the range of the count give its nearest end.
int32_t DateToSeconds(int year, int month, int day);
// The weekday (0 Sunday to 6) of the count; day, month (1-12) and years since 1900.
// A negative count counts as 0.
int SecondsToDate(int32_t seconds, int& day, int& month, int& year);
int32_t TimeToSeconds(int hours, int minutes, int seconds);
