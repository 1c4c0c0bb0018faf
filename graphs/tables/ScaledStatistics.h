#pragma once
// The statistics of a series between two times with minimum, maximum and mean in the units
// the series is shown in.
#include <cstdint>

#include "graphs/series/SeriesStatistics.h"

class CGraphSeries;

// The window handed on is [from - interval, to], in the series' time with its start one
// interval back, and the channel's daily window. Both return the number of samples in it.
int32_t ComputeStatisticsScaled(const CGraphSeries& series, const StatisticsSettings& settings,
                                WindowStatistics& out, int32_t from, int32_t to);
int32_t ComputeFlowFiguresScaled(const CGraphSeries& series, const StatisticsSettings& settings,
                                 const SeriesScaling& scaling, WindowStatistics& statistics, FlowFigures& flow,
                                 int32_t from, int32_t to);
