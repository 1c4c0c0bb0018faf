#include "analysis/transient/TransientPeriods.h"

#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"

int MonthsPerPeriod(int32_t interval)
{
    switch (interval) {
    case 10: return 2;
    case 20: return 4;
    case 100: return 12;
    default: return 1;
    }
}

std::vector<TransientPeriod> BuildTransientPeriods(int32_t firstTime, int32_t interval, int32_t readingCount)
{
    std::vector<TransientPeriod> periods;
    if (interval <= 0) return periods;
    const int months = MonthsPerPeriod(interval);
    // The end is in seconds, with intervals in hundredths: interval 10 and 1000 readings give
    // firstTime + 100.
    const int64_t end = firstTime + int64_t(interval) * readingCount / 100;
    int day = 0, month = 0, year = 0;
    // SecondsToDate gives the year counted from 1900, so 1900 is added before DateToSeconds.
    SecondsToDate(firstTime, day, month, year);
    year += 1900;
    // The first boundary is the first of the month holding the first reading, so the first loop
    // pass always adds a period from the first reading when the data reach it.
    int64_t boundary = DateToSeconds(year, month, 1);
    // The first period runs from the first reading; a later one only when a reading falls in it.
    while (periods.empty() ? end >= boundary : end > boundary) {
        if (periods.empty()) {
            periods.push_back({0, firstTime});
        } else {
            const TransientPeriod& previous = periods.back();
            // The first reading of a period is the previous one's first reading plus the readings
            // up to the boundary. A period starting 3600 s after the previous one, with interval
            // 10, begins 36000 readings later.
            const int64_t first = previous.firstReading + (boundary - previous.start) * 100 / interval;
            periods.push_back({int32_t(first), int32_t(boundary)});
        }
        month += months;
        // The month wraps past December: 11 + 2 becomes 1 of the next year.
        while (month > 12) {
            month -= 12;
            ++year;
        }
        const int64_t next = DateToSeconds(year, month, 1);
        if (next <= boundary) break;  // the count's end reached
        boundary = next;
    }
    return periods;
}

int32_t PeriodLastSecond(const std::vector<TransientPeriod>& periods, size_t i, int32_t firstTime, int32_t interval,
                         int32_t readingCount)
{
    const TransientPeriod& p = periods[i];
    if (i + 1 < periods.size())
        return int32_t(int64_t(periods[i + 1].firstReading - p.firstReading) * interval / 100 + p.start - 1);
    // The last period ends one second before the end of the file's readings.
    return int32_t(int64_t(interval) * readingCount / 100 + firstTime - 1);
}

int32_t PeriodReadingCount(const std::vector<TransientPeriod>& periods, size_t i, int32_t readingCount)
{
    // The last period runs to the file's reading count.
    const int32_t next = i + 1 < periods.size() ? periods[i + 1].firstReading : readingCount;
    return next - periods[i].firstReading;
}

std::string PeriodText(const std::vector<TransientPeriod>& periods, size_t i, int32_t firstTime, int32_t interval,
                       int32_t readingCount, int dateOrder)
{
    std::string from, to;
    FormatDateText(periods[i].start, from, dateOrder);
    FormatDateText(PeriodLastSecond(periods, i, firstTime, interval, readingCount), to, dateOrder);
    return FormatText("%s - %s", {from, to});
}
