#pragma once
// The days a time span covers from the configured start of day: the first start of day at or
// after the span's start, the whole days after it, and whether a part-day comes first.
#include <cstdint>

struct SeriesValues;

struct DailySpan {
    static constexpr int32_t kDay = 86400;

    int32_t start = 0;
    int32_t end = 0;
    int32_t firstBoundary = 0;
    int32_t wholeDays = 0;
    bool partialFirstDay = false;

    // A day begins dayStartOffset seconds after midnight.
    static DailySpan Of(int32_t start, int32_t end, int32_t dayStartOffset);
    // A series' whole span: from one interval before its first sample to its last sample.
    static DailySpan OfSeries(const SeriesValues& values, int32_t dayStartOffset);
    // The day rows: the whole days, and with part-days also a part-day first and last.
    int CountDays(bool partDays) const;
};
