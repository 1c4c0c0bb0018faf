#pragma once
// Minimum, maximum, mean, sum and total of the part of a value array inside a time window,
// optionally restricted to a time of day, and the flow figures derived from them.
#include <array>
#include <cstdint>

#include "datastore/loading/Resampling.h"
#include "graphs/series/SeriesScaling.h"

// The settings the statistics read: four daily bands (minimum, maximum, mean, second
// minimum), the whole-sum flag and the units system (1 US gallons, 2 imperial, else litres).
struct StatisticsSettings {
    std::array<DailyWindow, 4> bands{};
    bool wholeSum = true;
    int unitsSystem = 0;

    // Seconds of the day of a band time.
    static int32_t BandTime(int hours, int minutes, int seconds) { return seconds + 60 * minutes + 3600 * hours; }
};

// The values and the window. Sample i stands at base + (i + 1) * interval; the caller passes
// the series' start minus its interval as base, and the window in the same shifted time.
struct StatisticsInput {
    const float* values = nullptr;
    int32_t count = 0;
    int32_t base = 0;
    int32_t interval = 1;
    int32_t windowStart = 0;
    int32_t windowEnd = 0;
    bool skipNegative = false;
    DailyWindow daily;
};

struct WindowStatistics {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float mean = 0.0f;
    float secondMinimum = 0.0f;
    int32_t timeOfMinimum = 0;
    int32_t timeOfMaximum = 0;
    int32_t timeOfSecondMinimum = 0;
    float total = 0.0f;
    double sum = 0.0;
    int32_t usedCount = 0;
};

struct FlowFigures {
    float netHourly = 0.0f;
    float netHourlyPerCount1 = 0.0f;
    float netHourlyPerLength = 0.0f;
    float scaledTotal = 0.0f;
    float scaledTotalPerDay = 0.0f;
    float totalPerDayPerCount2 = 0.0f;
    float velocityAtMinimum = 0.0f;
    float velocityAtMaximum = 0.0f;
    float velocityAtMean = 0.0f;
};

// Each returns the number of samples in the window (0 or negative when it holds none). The
// second minimum of ComputeWindowStatistics is left 0.
int32_t ComputeWindowStatistics(const StatisticsInput& input, const StatisticsSettings& settings,
                                WindowStatistics& out);
int32_t ComputeBandedStatistics(const StatisticsInput& input, const StatisticsSettings& settings,
                                WindowStatistics& out);
int32_t ComputeFlowFigures(const StatisticsInput& input, const StatisticsSettings& settings,
                           const SeriesScaling& scaling, WindowStatistics& statistics, FlowFigures& flow);
