#include "datastore/time/DstTable.h"

#include <ctime>
#include <vector>

#include "datastore/time/TimeStamp.h"

namespace {

constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The day after the last Sunday of the month, rolled over into the next month when needed.
DstChange DayAfterLastSunday(int year, int month, int32_t minutes)
{
    const int32_t lastDay = DateToSeconds(year, month + 1, 0);
    int day = 0, m = 0, y = 0;
    const int weekday = SecondsToDate(lastDay, day, m, y);
    const int32_t dayAfter = lastDay - weekday * 86400 + 86400;
    SecondsToDate(dayAfter, day, m, y);
    return {day, m, y + 1900, minutes};
}

// 01:00 local time of the day, with the zone deciding on daylight saving.
bool LocalOneOClock(int year, int month, int day, int isDst, time_t& result, bool& inDst)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 1;
    t.tm_isdst = isDst;
    result = std::mktime(&t);
    inDst = t.tm_isdst > 0;
    return result != time_t(-1);
}

// Whether the zone keeps daylight saving at the instant.
bool InDstAt(time_t instant)
{
    std::tm t{};
    return localtime_r(&instant, &t) && t.tm_isdst > 0;
}

}  // namespace

CDstTable::CDstTable()
{
    Build();
    ScanLocalZone();
}

void CDstTable::Build()
{
    int n = 0;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        entries_[n++] = DayAfterLastSunday(year, 3, 60);
        entries_[n++] = DayAfterLastSunday(year, 10, 0);
    }
}

void CDstTable::ScanLocalZone()
{
    ::tzset();
    // Each question about 01:00 local time makes the C library look at the zone file again, but
    // the state at noon UTC is read without that. A day's 01:00 local time lies within a day and
    // a half of its noon UTC, so where the noon states from two days before to the day after
    // agree (the zone changes its state at most once a day), the day is in that state; only the
    // days near a change are asked about 01:00 local time.
    const int64_t firstDay = DateToSeconds(kFirstYear, 1, 1) / 86400 - 2;
    const int64_t lastDay = DateToSeconds(kLastYear, 12, 31) / 86400 + 1;
    std::vector<bool> noonInDst(size_t(lastDay - firstDay + 1));
    for (int64_t d = firstDay; d <= lastDay; ++d) noonInDst[size_t(d - firstDay)] = InDstAt(time_t(d * 86400 + 43200));
    const auto settled = [&](int64_t d) {
        const size_t i = size_t(d - firstDay);
        return noonInDst[i - 2] == noonInDst[i - 1] && noonInDst[i - 1] == noonInDst[i] && noonInDst[i] == noonInDst[i + 1];
    };

    int n = 0;
    bool known = false;
    bool previous = false;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= kMonthLength[month - 1]; ++day) {
                const int64_t d = DateToSeconds(year, month, day) / 86400;
                if (known && settled(d) && noonInDst[size_t(d - firstDay)] == previous) continue;
                time_t withZone = 0;
                bool inDst = false;
                if (!LocalOneOClock(year, month, day, -1, withZone, inDst) || (known && inDst == previous)) continue;
                if (known && n < kEntryCount) {
                    DstChange change{day, month, year, 0};
                    time_t standard = 0;
                    bool ignored = false;
                    if (inDst && LocalOneOClock(year, month, day, 0, standard, ignored))
                        change.minutes = int32_t((standard - withZone) / 60);
                    entries_[n++] = change;
                }
                known = true;
                previous = inDst;
            }
        }
    }
}
