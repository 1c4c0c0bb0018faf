#pragma once
// Dates and times of day as text, in the six date orders of the configuration, and the
// names of the weekdays from the word table.
#include <cstdint>
#include <string>
#include <string_view>

// Date orders: 0 day/month/yy, 1 month/day/yy, 2 yy/month/day, 3 (and any other value)
// day/month/yyyy, 4 month/day/yyyy, 5 yyyy/month/day.
enum DateOrder : int {
    dateOrderDmy2 = 0,
    dateOrderMdy2 = 1,
    dateOrderYmd2 = 2,
    dateOrderDmy4 = 3,
    dateOrderMdy4 = 4,
    dateOrderYmd4 = 5,
};

// "hh:mm:ss" of the time of day of the count; returns 0.
int FormatTimeOfDay(int32_t seconds, std::string& text);

// Seconds of the day from the two-digit hours, minutes and seconds at positions 0, 3 and 6.
// The text is not validated: a missing or non-digit character counts as 0.
int32_t ParseTimeText(std::string_view text);

// Midnight of the date whose digit groups stand in the text in the order's layout.
// Missing groups count as 0.
int32_t ParseDateText(std::string_view text, int order);

// The date in the order's layout. Years below 1900 are two-digit years (below 50: 20xx).
void FormatDate(int year, int month, int day, std::string& text, int order);

// The date of the count in the order's layout, or its Farsi text when Farsi dates are on;
// returns the weekday (0 Sunday to 6).
int FormatDateText(int32_t seconds, std::string& text, int order);

// The word of the weekday's name (0 Sunday to 6): Sunday 314, Monday to Saturday 308 to 313.
int DayNameWord(int weekday);

class CWordTable;

// The word-table name of the weekday (0 Sunday to 6), or null for other values.
const char* GetDayName(const CWordTable& words, int weekday);

// Day names and their abbreviations; the abbreviation buffer is owned here.
class CDateTimeUtil {
public:
    const char* GetDayAbbrev(const CWordTable& words, int weekday, bool parentheses);

private:
    std::string dayAbbrev_;
};
