#pragma once
// The samples of a series inside a time region, as the saves and the data flags take them:
// those after the region's start and not after its end, by the series' own sample times
// (sample k at start + k x interval, in the window's X units: seconds, or hundredths of a
// second from the window's base in a high-rate window).
#include <cstdint>
#include <optional>

struct SeriesValues;

struct SampleIndexRange {
    int64_t first = 0;
    int64_t last = 0;
};

// Within 0 .. count - 1; none for an interval of 0 or less or a region that holds no sample.
std::optional<SampleIndexRange> SamplesInRegion(int64_t start, int64_t interval, int64_t count, int64_t regionStart,
                                                int64_t regionEnd);

struct SavedSpan {
    int64_t firstIndex = 0;
    int64_t count = 0;
    int64_t firstTime = 0;  // of the first saved sample, in the window's X units
    int64_t lastTime = 0;
};

// The samples of the visible range that a save writes.
std::optional<SavedSpan> SpanToSave(const SeriesValues& values, int64_t visibleStart, int64_t visibleEnd);
