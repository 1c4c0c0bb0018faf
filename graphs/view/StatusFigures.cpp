/*
 * Turns one series' samples into text for the status panes and the statistics tables.
 * ComputeStatusFigures finds the zoomed sample indices, runs the scaled statistics over them and
 * formats each figure with the series' own value format. StatisticsRange clips the visible span to
 * the series' sample times. CursorStatusText formats the cursor read-out.
 */
#include "graphs/view/StatusFigures.h"

#include <algorithm>

#include "datastore/channels/Units.h"
#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/ZoomedSampleRange.h"
#include "graphs/tables/ScaledStatistics.h"

namespace {
constexpr int kFlowCategory = 2;
}  // namespace

StatusFigures ComputeStatusFigures(const CGraphSeries* series, int64_t visibleStart, int64_t visibleEnd,
                                   const StatisticsSettings& settings, const VolumeUnit* volumeUnit)
{
    StatusFigures out;
    ZoomedSampleRange range;
    if (!series || !GetZoomedSampleRange(visibleStart, visibleEnd, &series->Values(), range)) return out;
    WindowStatistics s;
    ComputeStatisticsScaled(*series, settings, s, int32_t(range.first), int32_t(range.last));
    const std::string& format = series->Values().valueFormat;
    out.minimum = FormatText(format, {double(s.minimum)});
    out.maximum = FormatText(format, {double(s.maximum)});
    out.mean = FormatText(format, {double(s.mean)});
    if (series->Channel().category.Code() == kFlowCategory) {
        out.totalLabelWord = 1021;
        // The unit's factor and offset are applied to the raw total; without a unit the total is
        // formatted as computed.
        const double total = volumeUnit ? ScaleValue(s.total, volumeUnit->factor, volumeUnit->offset) : s.total;
        out.total = FormatText(format, {total});
    } else {
        out.totalLabelWord = 1016;
        out.total = FormatText(format, {s.sum});
    }
    return out;
}

bool StatisticsRange(const SeriesValues& values, int32_t visibleStart, int32_t visibleEnd, int32_t& start, int32_t& end)
{
    // The start is one interval past the visible start but never before the first sample. The end
    // is the last sample time, capped at the visible end. Example: start 100, interval 10, 20
    // samples, visible 95 to 300 gives first 105 and last 290.
    const int64_t first = std::max<int64_t>(int64_t(visibleStart) + values.interval, values.start);
    const int64_t last = std::min<int64_t>(values.start + int64_t(values.count - 1) * values.interval, visibleEnd);
    // When last is below first, the outputs are left as the caller set them.
    if (values.count <= 0 || last < first) return false;
    start = int32_t(first);
    end = int32_t(last);
    return true;
}

std::string CursorStatusText(float value, int statusCode)
{
    if (statusCode != 0 && statusCode != 1) return "...";
    return FormatText("%.3lf", {double(value)});
}
