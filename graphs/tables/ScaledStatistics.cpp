/*
 * Computes the statistics and flow figures of a series between two times, then converts minimum,
 * maximum and mean through the channel's unit factor and offset. InputOf builds the shared input
 * for both computations, and ScaleExtremes runs after each of them. Only those three fields end up
 * in display units; total, sum, times and flow figures stay as computed.
 */
#include "graphs/tables/ScaledStatistics.h"

#include <algorithm>

#include "datastore/channels/Units.h"
#include "graphs/series/GraphSeries.h"

namespace {

StatisticsInput InputOf(const CGraphSeries& series, int32_t from, int32_t to)
{
    const SeriesValues& v = series.Values();
    const ChannelSetup& channel = series.Channel();
    StatisticsInput in;
    in.values = v.values.data();
    // The count is capped at the stored vector's size, so the computation never reads past the
    // values even when count claims more.
    in.count = std::min(v.count, int32_t(v.values.size()));
    // Both the base and the window start are moved one interval back; with start 1000 and interval
    // 60, the base is 940.
    in.base = v.start - v.interval;
    in.interval = v.interval;
    in.windowStart = from - v.interval;
    in.windowEnd = to;
    in.daily = {channel.dailyWindowOn != 0, channel.dailyWindowStart, channel.dailyWindowEnd};
    return in;
}

void ScaleExtremes(const ChannelSetup& channel, WindowStatistics& s)
{
    // Only minimum, maximum and mean are scaled; totals, sums and the times of the extremes are
    // left unchanged.
    s.minimum = ScaleValue(s.minimum, channel.unitFactor, channel.unitOffset);
    s.maximum = ScaleValue(s.maximum, channel.unitFactor, channel.unitOffset);
    s.mean = ScaleValue(s.mean, channel.unitFactor, channel.unitOffset);
}

}  // namespace

int32_t ComputeStatisticsScaled(const CGraphSeries& series, const StatisticsSettings& settings,
                                WindowStatistics& out, int32_t from, int32_t to)
{
    int32_t k = ComputeBandedStatistics(InputOf(series, from, to), settings, out);
    ScaleExtremes(series.Channel(), out);
    return k;
}

int32_t ComputeFlowFiguresScaled(const CGraphSeries& series, const StatisticsSettings& settings,
                                 const SeriesScaling& scaling, WindowStatistics& statistics, FlowFigures& flow,
                                 int32_t from, int32_t to)
{
    int32_t k = ComputeFlowFigures(InputOf(series, from, to), settings, scaling, statistics, flow);
    ScaleExtremes(series.Channel(), statistics);
    return k;
}
