/*
 * Turns second counts into date and time-of-day text and back, in the six date orders, and looks
 * up weekday names in the word table. Parsing never fails, because missing or non-digit characters
 * count as 0. FormatDateText hands over to the Farsi formatter when Farsi dates are on.
 * CDateTimeUtil keeps the abbreviation in its own string, so the returned pointer holds until the
 * next call on the same object.
 */
#include "datastore/time/DateText.h"

#include <array>
#include <cstdio>

#include "datastore/time/FarsiDates.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kSundayWord = 314;
constexpr int kMondayWord = 308;

// Out-of-range or non-digit characters give 0, so "1x:30:00" parses as 10 hours and 30 minutes.
int DigitAt(std::string_view text, size_t at)
{
    if (at >= text.size()) return 0;
    const char c = text[at];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int TwoDigitsAt(std::string_view text, size_t at) { return DigitAt(text, at) * 10 + DigitAt(text, at + 1); }

// Up to three runs of digits; at most nine digits of a run count.
std::array<int, 3> DigitGroups(std::string_view text)
{
    std::array<int, 3> groups{0, 0, 0};
    size_t group = 0;
    int digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (digits < 9) groups[group] = groups[group] * 10 + (c - '0');
            ++digits;
        } else if (digits > 0) {
            digits = 0;
            if (++group == groups.size()) break;
        }
    }
    return groups;
}

std::string Printed(const char* format, int a, int b, int c)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

}  // namespace

int FormatTimeOfDay(int32_t seconds, std::string& text)
{
    // Negative counts clamp to 0; 90061 seconds gives 3661, printed as "01:01:01".
    const int32_t timeOfDay = (seconds < 0 ? 0 : seconds) % 86400;
    text = Printed("%02d:%02d:%02d", timeOfDay / 3600, timeOfDay / 60 % 60, timeOfDay % 60);
    return 0;
}

int32_t ParseTimeText(std::string_view text)
{
    return TimeToSeconds(TwoDigitsAt(text, 0), TwoDigitsAt(text, 3), TwoDigitsAt(text, 6));
}

int32_t ParseDateText(std::string_view text, int order)
{
    const std::array<int, 3> g = DigitGroups(text);
    switch (order) {
    case dateOrderMdy2:
    case dateOrderMdy4:
        return DateToSeconds(g[2], g[0], g[1]);
    case dateOrderYmd2:
    case dateOrderYmd4:
        return DateToSeconds(g[0], g[1], g[2]);
    default:
        // Orders 0 and 3, and any other value, read day, month, year.
        return DateToSeconds(g[2], g[1], g[0]);
    }
}

void FormatDate(int year, int month, int day, std::string& text, int order)
{
    // A year of 49 becomes 2049, and 50 becomes 1950.
    if (year < 1900) year += year >= 50 ? 1900 : 2000;
    const int shortYear = year % 100;
    switch (order) {
    case dateOrderDmy2: text = Printed("%02d/%02d/%02d", day, month, shortYear); break;
    case dateOrderMdy2: text = Printed("%02d/%02d/%02d", month, day, shortYear); break;
    case dateOrderYmd2: text = Printed("%02d/%02d/%02d", shortYear, month, day); break;
    case dateOrderMdy4: text = Printed("%02d/%02d/%04d", month, day, year); break;
    case dateOrderYmd4: text = Printed("%04d/%02d/%02d", year, month, day); break;
    default: text = Printed("%02d/%02d/%04d", day, month, year); break;
    }
}

int FormatDateText(int32_t seconds, std::string& text, int order)
{
    if (FarsiDatesEnabled()) return FormatFarsiDate(seconds, text);
    int day = 0, month = 0, year = 0;
    const int weekday = SecondsToDate(seconds, day, month, year);
    // SecondsToDate gives the year counted from 1900, as the added 1900 shows.
    FormatDate(year + 1900, month, day, text, order);
    return weekday;
}

// Weekday 3 gives 308 + 2 = 310.
int DayNameWord(int weekday) { return weekday == 0 ? kSundayWord : kMondayWord + weekday - 1; }

const char* GetDayName(const CWordTable& words, int weekday)
{
    if (weekday < 0 || weekday > 6) return nullptr;
    return words.GetText(DayNameWord(weekday));
}


const char* CDateTimeUtil::GetDayAbbrev(const CWordTable& words, int weekday, bool parentheses)
{
    const char* name = GetDayName(words, weekday);
    // Takes the first three bytes of the name; a null name gives "", or "()" with parentheses.
    dayAbbrev_ = name ? std::string(name).substr(0, 3) : std::string();
    if (parentheses) dayAbbrev_ = "(" + dayAbbrev_ + ")";
    return dayAbbrev_.c_str();
}
