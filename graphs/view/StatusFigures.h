#pragma once
// The status panes' figures of the active series over the visible range: minimum, maximum and
// mean in the series' unit, and for a flow the total volume, else the sum.
#include <cstdint>
#include <string>

#include "graphs/series/SeriesStatistics.h"
#include "graphs/tables/TableSettings.h"

class CGraphSeries;
struct SeriesValues;

struct StatusFigures {
    // Without a series or samples in the range every figure is "..." and the label word 0.
    std::string minimum = "...";
    std::string maximum = "...";
    std::string mean = "...";
    std::string total = "...";
    int totalLabelWord = 0;  // 1021 total volume, 1016 sum
};

// Flow totals are converted by the volume unit when one is given.
StatusFigures ComputeStatusFigures(const CGraphSeries* series, int64_t visibleStart, int64_t visibleEnd,
                                   const StatisticsSettings& settings, const VolumeUnit* volumeUnit);

// The range the statistics tables show: from the first sample after the visible start to the
// last one before its end, within the series. False without samples there.
bool StatisticsRange(const SeriesValues& values, int32_t visibleStart, int32_t visibleEnd, int32_t& start, int32_t& end);

// The cursor read-out: the value with three decimals for status codes 0 and 1, else "...".
std::string CursorStatusText(float value, int statusCode);
