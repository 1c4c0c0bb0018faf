/*
 * Finds the sample grid points of a series that fall inside a visible time window.
 */
#include "graphs/series/ZoomedSampleRange.h"

#include <algorithm>

#include "graphs/series/SeriesValues.h"

namespace {
// Integer division rounding toward zero, as the sample grid is computed.
int64_t Grid(int64_t time, int64_t interval) { return interval * (time / interval); }
}  // namespace

bool GetZoomedSampleRange(int64_t visibleStart, int64_t visibleEnd, const SeriesValues* values, ZoomedSampleRange& range)
{
    if (!values || values->interval <= 0) return false;
    const int64_t interval = values->interval;
    const int64_t start = values->start;
    // end lies one interval past the last sample.
    const int64_t lastSample = int64_t(values->end) - interval;
    // Gives the first grid point strictly after visibleStart: with an interval of 10, a start of
    // 25 or 20 both give 30.
    int64_t first = Grid(visibleStart, interval) + interval;
    int64_t last = Grid(visibleEnd, interval);
    // With a series start of 100 and a last sample at 190, a visible end of 95 gives last 90,
    // which is below the start, so the range is empty.
    if (last < start || first > lastSample) return false;
    first = std::max(first, start);
    last = std::min(last, lastSample);
    range.first = first;
    range.last = last;
    // Counts grid points inclusively: 100 to 190 at 10 gives 10.
    range.count = (last - first) / interval + 1;
    return true;
}
