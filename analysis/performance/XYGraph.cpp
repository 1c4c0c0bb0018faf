/*
 * Plots one series' values against another's. TimingOf reduces each series to its start, interval
 * and the samples actually stored. FindCommonSpan pairs the samples taken at the same times, and
 * CutSpanToVisible trims the pairs to what each window shows. BuildXYSeries copies the surviving
 * pairs into an X-Y series. RunPerformanceGraph chains these steps, shows a failure using the
 * result code as its word number, and otherwise returns the one series.
 */
#include "analysis/performance/XYGraph.h"

#include <algorithm>

#include "datastore/channels/Units.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/ObservedSamples.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int kXYAxis = 3;
constexpr int kGraphTypePoints = 8;

VisibleRange Shown(const XYAxisSource& axis)
{
    // With no plot, the range is all of int64, so cutting to it removes nothing.
    if (!axis.plot) return {INT64_MIN, INT64_MAX};
    return {axis.plot->extent.visibleStart, axis.plot->extent.visibleEnd};
}

}  // namespace

SeriesTiming TimingOf(const SeriesValues& values)
{
    // The count is capped at the vector's size, so offsets built on it stay inside the stored
    // values.
    return {values.start, values.interval, std::min<int64_t>(values.count, int64_t(values.values.size()))};
}

bool FindCommonSpan(const SeriesTiming& x, const SeriesTiming& y, XYSpan& span)
{
    span = {};
    // Both intervals must be equal and positive; on any failure the span keeps its reset values of
    // -1, -1 and 0.
    if (x.interval <= 0 || y.interval != x.interval) return false;
    const int64_t interval = x.interval;
    // The later-starting series gets offset 0, and the earlier one skips whole intervals. X from
    // 1000 and Y from 400 at interval 60 gives offsetY 10, so Y's sample at 1000 pairs with X
    // sample 0.
    if (y.start < x.start) {
        if (y.End() < x.start) return false;
        span.offsetX = 0;
        span.offsetY = (x.start - y.start) / interval;
    } else {
        if (x.End() < y.start) return false;
        span.offsetY = 0;
        span.offsetX = (y.start - x.start) / interval;
    }
    // The count runs to the earlier end. Continuing the example, Y holds 30 samples and ends at
    // 2200 while X ends later, so the count is (2200 - 600 - 400) / 60 = 20.
    if (y.End() < x.End())
        span.count = (y.End() - span.offsetY * interval - y.start) / interval;
    else
        span.count = (x.End() - span.offsetX * interval - x.start) / interval;
    // The count is then capped at what each series holds from its offset: min(20, 100 - 0, 30 -
    // 10) = 20. Touching ends give 0, which returns false.
    span.count = std::min({span.count, x.count - span.offsetX, y.count - span.offsetY});
    return span.count > 0;
}

void CutSpanToVisible(const SeriesTiming& x, const VisibleRange& visible, XYSpan& span)
{
    // Both windows are measured against X's sample times.
    const int64_t first = x.start + span.offsetX * x.interval;
    if (first < visible.start) {
        // Only whole intervals are skipped. A visible start of 1090 against a first pair at 1000,
        // interval 60, skips one, leaving the first pair at 1060.
        const int64_t skipped = (visible.start - first) / x.interval;
        span.offsetX += skipped;
        span.offsetY += skipped;
        span.count -= skipped;
    }
    const int64_t after = x.start + (span.offsetX + span.count) * x.interval;
    // The time just past the last pair, if beyond the visible end, drops whole intervals from the
    // count, rounded down. The count may fall to zero or below.
    if (after > visible.end) span.count -= (after - visible.end) / x.interval;
}

XYSpanResult FindXYSpan(const SeriesTiming& x, const SeriesTiming& y, const VisibleRange& xWindow,
                        const VisibleRange& yWindow, XYSpan& span)
{
    // Checked before FindCommonSpan so that a mismatch gets its own word rather than the
    // no-common-span one.
    if (x.interval != y.interval) {
        span = {};
        return xyIntervalsDiffer;
    }
    if (!FindCommonSpan(x, y, span)) return xyNoCommonSpan;
    CutSpanToVisible(x, xWindow, span);
    CutSpanToVisible(x, yWindow, span);
    // This catches a span that the two cuts removed entirely.
    if (span.offsetX < 0 || span.offsetY < 0 || span.count <= 0) return xyNoCommonSpan;
    return xySpanFound;
}

std::unique_ptr<CGraphSeries> BuildXYSeries(const CGraphSeries& x, const CGraphSeries& y, const XYSpan& span,
                                            const CWordTable& words, const SeriesSettings& settings,
                                            const CUnitTable* units)
{
    // The units text is X's, because the X values are scaled into X's unit below.
    auto series = std::make_unique<CGraphSeries>(seriesXY, settings, x.GetUnitsText().c_str());
    ChannelSetup& channel = series->Channel();
    channel.category = y.Channel().category;
    channel.display = y.Channel().display;
    channel.sampleKind = 3;

    const SeriesValues& xv = x.Values();
    const SeriesValues& yv = y.Values();
    const std::vector<uint8_t> xObserved = ObservedSamples(xv, x.Channel(), span.offsetX, span.count);
    const std::vector<uint8_t> yObserved = ObservedSamples(yv, y.Channel(), span.offsetY, span.count);
    // An empty flag vector counts every sample as observed.
    auto observed = [](const std::vector<uint8_t>& flags, size_t k) { return flags.empty() || flags[k]; };
    const float factor = x.Channel().unitFactor;
    const float offset = x.Channel().unitOffset;
    SeriesValues& v = series->Values();
    v.values.reserve(size_t(span.count));
    v.xValues.reserve(size_t(span.count));
    for (size_t k = 0; k < size_t(span.count); ++k) {
        if (!observed(xObserved, k) || !observed(yObserved, k)) continue;
        v.values.push_back(yv.values[size_t(span.offsetY) + k]);
        // Only X is scaled, with its channel's factor and offset; the X range below is therefore
        // in those terms.
        v.xValues.push_back(ScaleValue(xv.values[size_t(span.offsetX) + k], factor, offset));
    }
    const size_t n = v.xValues.size();
    v.count = int32_t(n);
    // The series is placed on a plain index axis: 50 pairs run from 0 with interval 1 to an end of
    // 50.
    v.start = 0;
    v.interval = 1;
    v.baseTime = -1;
    v.end = v.count;
    // With no pairs kept, the minimum and maximum are left as the new series had them.
    if (n > 0) {
        const auto [low, high] = std::minmax_element(v.values.begin(), v.values.end());
        v.minimum = *low;
        v.maximum = *high;
        const auto [left, right] = std::minmax_element(v.xValues.begin(), v.xValues.end());
        v.xMinimum = *left;
        v.xMaximum = *right;
    }
    series->SetUnits(settings, units, nullptr);
    v.name = words.GetTextString(1399);
    return series;
}

AnalysisResult RunPerformanceGraph(const XYAxisSource& x, const XYAxisSource& y, const ResultWindowPlan& window,
                                   const AnalysisRunServices& services)
{
    AnalysisResult result;
    result.window = window;
    // The type, axis mode and graph type override whatever the plan held.
    result.window.type = resultPerformance;
    result.window.xAxisMode = kXYAxis;
    result.window.graphType = kGraphTypePoints;
    XYSpan span;
    const XYSpanResult found =
        FindXYSpan(TimingOf(x.series.Values()), TimingOf(y.series.Values()), Shown(x), Shown(y), span);
    if (found != xySpanFound) {
        // The XYSpanResult value is the word number of the message.
        services.prompts.Error(services.words.GetTextString(found), "Error");
        // A failure still returns the window, but with no series.
        return result;
    }
    result.series.push_back(BuildXYSeries(x.series, y.series, span, services.words, services.settings, services.units));
    return result;
}
