/*
 * Finds which samples of a series lie inside a time region, then turns that index range into the
 * first index, count, and first and last times that a save writes.
 */
#include "analysis/saving/SavedSpan.h"

#include <algorithm>

#include "graphs/series/SeriesValues.h"

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::optional<SampleIndexRange> SamplesInRegion(int64_t start, int64_t interval, int64_t count, int64_t regionStart,
                                                int64_t regionEnd)
{
    if (interval <= 0 || count <= 0) return std::nullopt;
    // The +1 leaves out a sample exactly at the region's start. Example: start 0, interval 10 and
    // region 20..55 give first 3 and last 5, which are the samples at 30, 40 and 50.
    const int64_t first = std::max<int64_t>(FloorDiv(regionStart - start, interval) + 1, 0);
    const int64_t last = std::min<int64_t>(FloorDiv(regionEnd - start, interval), count - 1);
    if (first > last) return std::nullopt;
    return SampleIndexRange{first, last};
}

std::optional<SavedSpan> SpanToSave(const SeriesValues& values, int64_t visibleStart, int64_t visibleEnd)
{
    // The declared count is capped by the values actually held, so indexing never goes past the
    // vector.
    const int64_t count = std::min<int64_t>(values.count, int64_t(values.values.size()));
    const auto range = SamplesInRegion(values.start, values.interval, count, visibleStart, visibleEnd);
    if (!range) return std::nullopt;
    SavedSpan span;
    span.firstIndex = range->first;
    span.count = range->last - range->first + 1;
    span.firstTime = values.start + range->first * int64_t(values.interval);
    span.lastTime = values.start + range->last * int64_t(values.interval);
    return span;
}
