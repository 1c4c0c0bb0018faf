#pragma once
// Logger time stamps and their conversion to and from seconds. Times are counts of seconds
// of local wall-clock time with no zone, broken down as if they were UTC.
#include <cstdint>
#include <string>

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

// Day names and their abbreviations; the abbreviation buffer is owned here.
class CDateTimeUtil {
public:
    const char* GetDayAbbrev(int weekday, bool parentheses);

private:
    std::string dayAbbrev_;
};

class CTimeStampConverter {
public:
    // The site-code widths come from the configuration when one is loaded.
    CTimeStampConverter();
    CTimeStampConverter(int16_t siteCodeWidth1, int16_t siteCodeWidth2);

    void ToDayAndTime(const LoggerTimeStamp& stamp, int32_t& midnight, int32_t& timeOfDay) const;
    int32_t ToSeconds(const LoggerTimeStamp& stamp) const;
    void FromSeconds(int32_t seconds, LoggerTimeStamp& stamp) const;

    CDateTimeUtil& DateTimeUtil() { return util_; }
    int16_t SiteCodeWidth1() const { return width1_; }
    int16_t SiteCodeWidth2() const { return width2_; }

private:
    CDateTimeUtil util_;
    int16_t width1_ = 4;
    int16_t width2_ = 3;
};

int32_t DateToSeconds(int year, int month, int day);
int SecondsToDate(int32_t seconds, int& day, int& month, int& year);
int32_t TimeToSeconds(int hours, int minutes, int seconds);
