#pragma once
// The distinct sample values of a series' span with how often each occurs, ascending by
// value: the common input of the frequency and band distributions.
#include <cstdint>
#include <vector>

#include "analysis/results/AnalysisRunServices.h"

struct ChannelSetup;
struct SeriesValues;

struct DistinctValueCount {
    float value = 0.0f;
    int32_t count = 0;
    bool operator==(const DistinctValueCount&) const = default;
};

struct DistinctValues {
    std::vector<DistinctValueCount> entries;  // ascending by value
    float minimum = 0.0f;
    float maximum = 0.0f;
};

// Counts the values of the samples timed from firstTime to lastTime (a first time before the
// series' first sample counts from that sample). NaN samples and samples flagged missing or
// bad (filled for drawing only) are left out; 0 and -0 are one value. Returns the number of
// distinct values; none for an interval of 0 or less.
int CountDistinctValues(const SeriesValues& values, const ChannelSetup& channel, int64_t firstTime, int64_t lastTime,
                        DistinctValues& out, const ProgressStep& progress = {});
