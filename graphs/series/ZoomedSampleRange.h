#pragma once
// The samples of a series inside a graph window's visible time range.
#include <cstdint>

struct SeriesValues;

struct ZoomedSampleRange {
    int64_t first = 0;
    int64_t last = 0;
    int64_t count = 0;
};

// First and last sample time and count of the series between the visible start and end.
// False for no series, an interval of 0 or less, or a range outside the series.
bool GetZoomedSampleRange(int64_t visibleStart, int64_t visibleEnd, const SeriesValues* values, ZoomedSampleRange& range);
