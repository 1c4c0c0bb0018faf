/*
 * Makes the locale's short date text and infers its day, month and year order from a sample of 30
 * October 2011. DateOrderPattern maps that order to a strftime pattern.
 */
#include "datastore/time/ShortDateFormat.h"

#include <clocale>
#include <ctime>
#include <locale.h>

std::string FormatShortDateWithCLibrary(int year, int month, int day)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    locale_t locale = newlocale(LC_TIME_MASK, "", locale_t(0));
    // The empty name takes LC_TIME from the environment. If that fails, the "C" locale is used,
    // and if both fail the result is empty.
    if (!locale) locale = newlocale(LC_TIME_MASK, "C", locale_t(0));
    char text[64] = "";
    if (locale) {
        strftime_l(text, sizeof text, "%x", &tm, locale);
        freelocale(locale);
    }
    return text;
}

uint8_t DateOrderFromSample(const std::string& sample)
{
    constexpr auto npos = std::string::npos;
    size_t year = sample.find("2011");
    const bool fourDigitYear = year != npos;
    if (!fourDigitYear) year = sample.find("11");
    const size_t day = sample.find("30");
    size_t month = sample.find("10");
    if (month == npos) {
        for (size_t i = 0; i < sample.size() && month == npos; ++i) {
            const unsigned char c = static_cast<unsigned char>(sample[i]);
            // If no "10" is found, the first letter or non-ASCII byte stands for a month name.
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) month = i;
        }
    }
    if (day == npos || month == npos) return 3;
    // Worked cases: "10/30/2011" gives month 0, day 3, year 6, so order 4 ("%m/%d/%Y").
    // "2011-10-30" gives month 5, day 8, year 0, so order 5. "30.10.2011" has the day before the
    // month, so order 3.
    if (month < day) {
        if (day < year) return fourDigitYear ? 4 : 1;
        return fourDigitYear ? 5 : 2;
    }
    return fourDigitYear ? 3 : 0;
}

const char* DateOrderPattern(int order)
{
    switch (order) {
    case 0: return "%d/%m/%y";
    case 1: return "%m/%d/%y";
    case 2: return "%y/%m/%d";
    case 4: return "%m/%d/%Y";
    case 5: return "%Y/%m/%d";
    default: return "%d/%m/%Y";
    }
}
