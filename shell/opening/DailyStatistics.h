#pragma once
// Daily minimum, maximum, mean, times of the minimum and maximum and total of a value array.
// Sample i covers the interval from start + i * interval to start + (i + 1) * interval.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/loading/Resampling.h"

// Show-set bits of a member or set: which series to build.
enum ShowSetBit : uint8_t {
    kShowDailyMinimum = 0x01,
    kShowDailyMaximum = 0x02,
    kShowDailyMean = 0x04,
    kShowPlain = 0x08,
    kShowTimeOfMinimum = 0x10,
    kShowTimeOfMaximum = 0x20,
    kShowDailyTotal = 0x40,
    kShowRunningTotal = 0x80,
};

constexpr int32_t kSecondsPerDay = 86400;

// Only the arrays whose bits were asked for are filled, each with `days` values. The daily
// series start one day before the first whole day, with an interval of a day.
struct DailyStatistics {
    int64_t days = 0;
    int32_t start = 0;
    SampleArray minimum, maximum, mean, timeOfMinimum, timeOfMaximum, total;
};

// Fewer than two whole days, an interval of 0 or less or no samples give no days. The mean
// divides by every sample of the day, also those outside the window.
DailyStatistics ComputeDailyStatistics(int32_t start, int32_t interval, const float* values, int64_t count,
                                       uint8_t showSet, const DailyWindow& window);
