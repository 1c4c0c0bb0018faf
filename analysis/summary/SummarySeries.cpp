/*
 * Turns one source series into summary step series. BuildSummarySeries works out the group size,
 * step and first group time, and SummarisePeriods walks the values once. The periods are then
 * expanded once for each wanted kind, and MakeResult wraps each array in a copy of the source.
 * RunSummary puts the results into an AnalysisResult with the request's window plan.
 */
#include "analysis/summary/SummarySeries.h"

#include <algorithm>
#include <climits>

#include "analysis/summary/SummaryWalk.h"
#include "graphs/series/GraphSeries.h"

namespace {

constexpr uint8_t kFloatSamples = 3;

// Saturates instead of wrapping, because the times below are worked out in 64 bits before they go
// back into int32 fields.
int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

std::unique_ptr<CGraphSeries> MakeResult(const CGraphSeries& source, const SummaryRequest& request,
                                         const SeriesSettings& settings, SampleArray values)
{
    const bool perSecond = request.highRate && request.perSecond;
    // Per-second results go to a window of ordinary data, so they take the seriesTime kind instead
    // of the source's kind.
    auto result = std::make_unique<CGraphSeries>(perSecond ? int(seriesTime) : int(source.Kind()), settings);
    result->CopyFrom(source, true);
    ChannelSetup& channel = result->Channel();
    channel.origin = SeriesOrigin::madeByTool;
    channel.sampleKind = kFloatSamples;
    // A later reprocessing starts from the summary, not from the source's first values.
    channel.firstValues.reset();

    SeriesValues& v = result->Values();
    v.count = int32_t(values.size());
    if (perSecond) {
        // The copied flags index the source's samples, not these.
        v.status.clear();
        // One value a second, starting at the end of the first second, which matches the walk's
        // firstGroupTime.
        v.start = Clamp32(int64_t(source.Values().firstSampleSeconds) + 1);
        v.interval = 1;
        v.firstSampleSeconds = v.start;
        v.firstSampleHundredths = 0;
    } else if (v.status.size() > values.size()) {
        v.status.resize(values.size());
    }
    // The base sits one interval before the first sample and the end one interval after the last:
    // start 100, interval 10 and count 5 give base 90 and end 150.
    v.baseTime = Clamp32(int64_t(v.start) - v.interval);
    v.end = Clamp32(int64_t(v.start) + int64_t(v.interval) * v.count);
    // With no values, the minimum and maximum copied from the source stay as they are.
    if (!values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        v.minimum = *low;
        v.maximum = *high;
    }
    v.values = std::move(values);
    v.stepDrawing = request.stepDrawing;
    result->BuildFlagRuns();
    return result;
}

}  // namespace

int32_t SummaryGroupSize(int32_t interval, bool highRate)
{
    if (!highRate) return 1;
    // The interval is in hundredths, so 4 gives 25 samples a second and 3 gives 33; an interval
    // over 100 gives 0.
    return interval > 0 ? 100 / interval : 0;
}

std::vector<std::unique_ptr<CGraphSeries>> BuildSummarySeries(const CGraphSeries& source, const SummaryRequest& request,
                                                              const SeriesSettings& settings)
{
    std::vector<std::unique_ptr<CGraphSeries>> results;
    const SeriesValues& v = source.Values();
    const int32_t g = SummaryGroupSize(v.interval, request.highRate);
    if (g < 1 || (!request.highRate && v.interval < 1)) return results;

    SummaryWalkInput walk;
    // Never reads past the stored values or past the count, and a negative count reads none.
    const size_t n = std::min(v.values.size(), size_t(std::max(v.count, 0)));
    walk.values = std::span<const float>(v.values.data(), n);
    walk.groupSize = g;
    walk.step = request.highRate ? 1 : v.interval;
    // A high-rate second's group stands at the end of its second.
    walk.firstGroupTime = request.highRate ? int64_t(v.firstSampleSeconds) + 1 : int64_t(v.start);
    walk.periodCode = request.periodCode;
    const std::vector<PeriodSummary> periods = SummarisePeriods(walk);

    // Dividing by the group size turns a period of k whole seconds into k values, one for each
    // second.
    const int32_t divisor = request.highRate && request.perSecond ? g : 1;
    const struct {
        bool wanted;
        SummaryKind kind;
    } kinds[] = {{request.minimum, SummaryKind::minimum},
                 {request.maximum, SummaryKind::maximum},
                 {request.average, SummaryKind::mean}};
    for (const auto& kind : kinds)
        if (kind.wanted)
            results.push_back(MakeResult(source, request, settings, ExpandSummary(periods, kind.kind, divisor)));
    return results;
}

AnalysisResult RunSummary(const CGraphSeries& source, const SummaryRequest& request, const SeriesSettings& settings)
{
    constexpr int kTimeAxis = 0;
    constexpr int kHighRateAxis = 1;
    AnalysisResult result;
    result.series = BuildSummarySeries(source, request, settings);
    if (result.series.empty()) return result;
    result.window = request.window;
    result.window.addedSlots = int(result.series.size());
    // Only a new window gets an axis mode; a chosen open window keeps its own.
    if (request.window.newWindow)
        result.window.xAxisMode = request.window.type == resultHighRate ? kHighRateAxis : kTimeAxis;
    result.newWindowWhenFull = true;
    return result;
}
