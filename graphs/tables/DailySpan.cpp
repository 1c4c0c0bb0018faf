/*
 * Splits a time span into the configured days: the first day boundary at or after the start, the
 * count of whole days after it, and the part-days before and after them.
 */
#include "graphs/tables/DailySpan.h"

#include <algorithm>

#include "graphs/series/SeriesValues.h"

namespace {

// Rounds toward minus infinity, so a start of -1 gives an ofDay of 86399 rather than -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DailySpan DailySpan::Of(int32_t start, int32_t end, int32_t dayStartOffset)
{
    DailySpan span;
    span.start = start;
    span.end = end;
    const int64_t ofDay = int64_t(start) - FloorDiv(start, kDay) * kDay;
    span.firstBoundary = start;
    // With a day start of 21600, a start of 3600 gives the boundary 21600 on the same day, and a
    // start of 36000 gives 108000 on the next day.
    span.partialFirstDay = ofDay != dayStartOffset;
    if (span.partialFirstDay) {
        int64_t boundary = int64_t(start) - ofDay + dayStartOffset;
        if (dayStartOffset < ofDay) boundary += kDay;
        span.firstBoundary = int32_t(boundary);
    }
    // Whole days from the first boundary to the end, truncated.
    span.wholeDays = int32_t((int64_t(end) - span.firstBoundary) / kDay);
    return span;
}

DailySpan DailySpan::OfSeries(const SeriesValues& values, int32_t dayStartOffset)
{
    // The last sample's time; a count of 0 is taken as one sample at start.
    const int64_t last = int64_t(values.start) + int64_t(std::max(values.count - 1, 0)) * values.interval;
    return Of(values.start - values.interval, int32_t(last), dayStartOffset);
}

int DailySpan::CountDays(bool partDays) const
{
    int rows = wholeDays;
    if (partDays && partialFirstDay) ++rows;
    // Time left over after the last whole day adds a trailing part-day row.
    if (partDays && firstBoundary < end && (int64_t(end) - firstBoundary) % kDay != 0) ++rows;
    return rows;
}
