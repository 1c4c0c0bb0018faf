#pragma once
// The histogram of a span's values over their range: equal classes as wide as the closest
// two values lie (or narrower, when the class count is limited), holding the number of
// samples or their volume.
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/distributions/DistributionSeries.h"
#include "datastore/channels/SampleArray.h"

// The display settings' limit on the number of classes.
struct ClassCountLimit {
    bool on = false;
    int32_t limit = 1000;  // raised to 2 when on and below
};

// Without the limit, classes beyond this many are cut as the limit would cut them.
constexpr int64_t kMostClasses = 1000000;

struct FrequencyClasses {
    double width = 1.0;
    int64_t count = 1;
    bool cut = false;  // more classes were needed than the limit, or kMostClasses, allows
    // The largest magnitude among the span's values: their differences carry float rounding of
    // this size, so a difference within it of a whole number of widths counts as whole.
    double magnitude = 0.0;
};

FrequencyClasses ComputeFrequencyClasses(const DistinctValues& distinct, ClassCountLimit& limit);

// How many whole widths a span holds, a span within the float rounding of values of the
// magnitude short of a whole number of widths counting as that number.
int64_t WholeWidths(double span, double width, double magnitude);

// The class of a value: the whole widths it lies above the minimum, at most count - 1.
int64_t FrequencyClassOf(double value, double minimum, const FrequencyClasses& classes);

// Per class the number of samples, or with volume the values times the interval.
SampleArray FrequencyAmounts(const DistinctValues& distinct, const FrequencyClasses& classes, bool volume,
                             int32_t interval);

// The value (word 1098) or volume (word 1097) frequency series: X over the scaled range, the
// alarm levels scaled and marked where they stand on that axis.
std::unique_ptr<CGraphSeries> BuildFrequencySeries(bool volume, const DistinctValues& distinct,
                                                   const FrequencyClasses& classes, const DistributionSource& source,
                                                   const AnalysisRunServices& services);
