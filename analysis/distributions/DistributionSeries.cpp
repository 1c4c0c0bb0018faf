/*
 * Helpers shared by both distributions. SortedBandLimits reads the 20 band limits as floats at
 * 4-byte steps of the display record and sorts them. MakeDistributionSeries creates a value-X
 * series of zero points with the limits written back sorted. FinishDistributionSeries names the
 * series, sets its category, units, point range, limit lines and titles, and prepares it once the
 * values are filled in.
 */
#include "analysis/distributions/DistributionSeries.h"

#include <algorithm>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/Units.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

std::array<float, kBandLimits> SortedBandLimits(const ChannelSetup& channel)
{
    std::array<float, kBandLimits> limits{};
    // Limit i is the float at byte offset 4 * i, so the 20 limits fill the record's first 80
    // bytes.
    for (size_t i = 0; i < limits.size(); ++i) limits[i] = channel.display.F32(4 * i);
    // Limits of 0 or below sort to the front, which leaves the positive limits in ascending order
    // at the end.
    std::sort(limits.begin(), limits.end());
    return limits;
}

std::unique_ptr<CGraphSeries> MakeDistributionSeries(const DistributionSource& source,
                                                     const AnalysisRunServices& services, int count)
{
    auto series = std::make_unique<CGraphSeries>(seriesValueX, services.settings, source.unitsText.c_str());
    ChannelSetup& channel = series->Channel();
    channel.display = source.channel.display;
    const auto limits = SortedBandLimits(source.channel);
    // The copied record gets its limits back in ascending order, so the new series holds them
    // sorted.
    for (size_t i = 0; i < limits.size(); ++i) channel.display.SetF32(4 * i, limits[i]);
    channel.sampleKind = 3;

    SeriesScaling& scaling = series->Scaling();
    scaling.divisorCount1 = 1;
    scaling.hourlyAllowance = 1.0f;
    scaling.divisorCount2 = 1;
    scaling.totalFactor = services.settings.seriesFactor;
    scaling.lengthDivisor = 1.0f;

    SeriesValues& v = series->Values();
    // With start 0 and interval 1, point k sits at index k and the series ends at count.
    v.values.assign(size_t(count), 0.0f);
    v.count = count;
    v.start = 0;
    v.interval = 1;
    v.baseTime = -1;
    v.end = count;
    return series;
}

void FinishDistributionSeries(CGraphSeries& series, const DistributionSource& source,
                              const AnalysisRunServices& services, int nameWord, int category)
{
    SeriesValues& v = series.Values();
    v.name = services.words.GetTextString(nameWord);
    // With no points the minimum and maximum keep their earlier values.
    if (!v.values.empty()) {
        const auto [low, high] = std::minmax_element(v.values.begin(), v.values.end());
        v.minimum = *low;
        v.maximum = *high;
    }
    ChannelSetup& channel = series.Channel();
    channel.category.SetCode(int16_t(category));
    channel.category.SetName(GetUnitName(services.words, category, services.settings.unitsFolder));
    series.SetUnits(services.settings, services.units, nullptr);
    // Both limit lines sit at the point extremes and are switched off.
    series.SetLimitLine(SeriesValues::upperLine, v.maximum, false, "");
    series.SetLimitLine(SeriesValues::lowerLine, v.minimum, false, "");
    series.Titles().parts = {source.values.name, source.rangeText, source.intervalText,
                             GetChannelRecordText(source.channel.config)};
    series.Prepare(services.settings);
}

std::string AlarmMarkerLabel(const CWordTable& words, int alarm, float shownLevel)
{
    // Alarm j's word number is 1056 + j.
    return FormatText("%s (%.2f)", {words.GetTextString(1056 + alarm), shownLevel});
}
