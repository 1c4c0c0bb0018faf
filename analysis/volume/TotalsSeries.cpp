/*
 * Turns a copy of a series into per-period totals. MakeTotalsSeries rebuilds the copy from the raw
 * samples, notes their interval and averages them to the request's period. It then scales the
 * means with ScaleToRain or ScaleToVolumes and refreshes the range, and RunTotals wraps that
 * series for a new bar-graph window.
 */
#include "analysis/volume/TotalsSeries.h"

#include <algorithm>

#include "datastore/channels/Units.h"
#include "graphs/datawindow/SeriesReprocessing.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace {

constexpr uint8_t kFloatSamples = 3;
constexpr int kGraphTypeBar = 4;

}  // namespace

void ScaleToVolumes(std::span<float> means, int32_t period, bool accumulated)
{
    // Sums in double: with period 3,600 and means 0.5 and 1.0 the volumes are 1,800 and 3,600, or
    // 1,800 and 5,400 accumulated.
    double total = 0.0;
    for (float& v : means) {
        const double volume = double(period) * double(v);
        total = accumulated ? total + volume : volume;
        v = float(total);
    }
}

void ScaleToRain(std::span<float> means, int32_t period, int32_t sampleInterval)
{
    // A zero or negative interval leaves the means unscaled. Period 86,400, sample interval 300,
    // mean 0.2: 0.2 × 288 = 57.6.
    if (sampleInterval <= 0) return;
    for (float& v : means) v = float(double(period) * double(v) / double(sampleInterval));
}

std::unique_ptr<CGraphSeries> MakeTotalsSeries(const CGraphSeries& source, const TotalsRequest& request,
                                               const SeriesSettings& settings)
{
    auto result = std::make_unique<CGraphSeries>(source.Kind(), settings);
    result->CopyFrom(source, true);
    ChannelSetup& channel = result->Channel();
    channel.origin = SeriesOrigin::madeByTool;

    SeriesValues& v = result->Values();
    // The means are taken over the samples as logged, whatever interval the source shows.
    RebuildValuesFromRaw(v, channel, settings.unitsSystem);
    // Read after the rebuild and before averaging, since the rain scale needs the interval of the
    // samples the means came from.
    const int32_t sampleInterval = v.interval;
    channel.sampleKind = kFloatSamples;
    // A part-period at either end totals the samples it holds: no water is left out.
    ReprocessValues(v, channel, {true, request.period, {}, true}, settings.unitsSystem);
    // The totals are the values from now on; a later reprocessing starts from them.
    channel.firstValues.reset();
    // The period means have no flags of their own.
    v.status.clear();
    // Bounded by both the array and the count, so a negative count gives an empty span.
    const std::span<float> values(v.values.data(), std::min(v.values.size(), size_t(std::max(v.count, 0))));
    if (request.kind == TotalsKind::rainfall) {
        ScaleToRain(values, request.period, sampleInterval);
        channel.rateSwitch1 = 0;
        channel.rateSwitch2 = 0;
    } else {
        ScaleToVolumes(values, request.period, request.kind == TotalsKind::accumulatedVolume);
        channel.category.SetCode(categoryVolume);
        channel.category.SetName(settings.texts.CategoryName(categoryVolume));
    }
    // With no values, minimum and maximum are left as they were.
    if (!values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        v.minimum = *low;
        v.maximum = *high;
    }
    result->SetUnits(settings, request.units, nullptr);
    return result;
}

AnalysisResult RunTotals(const TotalsSource& source, const TotalsRequest& request, const SeriesSettings& settings)
{
    AnalysisResult result;
    result.window.type = source.windowType;
    result.window.tableDateMode = source.tableDateMode;
    result.window.graphType = kGraphTypeBar;
    result.series.push_back(MakeTotalsSeries(source.series, request, settings));
    result.newWindowWhenFull = true;
    return result;
}
