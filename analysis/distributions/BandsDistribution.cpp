/*
 * Builds a band distribution series. The channel's positive limits split the distinct values into
 * bands, and each value adds its count, or value times interval times count for volume. The series
 * gets one point per band, labels from the limits in display units, percent annotations for
 * volume, and the alarm levels as markers at their bands.
 */
#include "analysis/distributions/BandsDistribution.h"

#include <algorithm>

#include "datastore/channels/Units.h"
#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"

BandAmounts ComputeBandAmounts(const DistinctValues& distinct, const std::array<float, kBandLimits>& sortedLimits,
                               bool volume, int32_t interval)
{
    BandAmounts bands;
    // Zero and negative limits are dropped. The limits stay in ascending order, which the
    // lower_bound in BandOf needs.
    for (float limit : sortedLimits)
        if (limit > 0.0f) bands.limits.push_back(limit);
    bands.amounts.assign(bands.limits.size(), 0.0);
    for (const DistinctValueCount& e : distinct.entries) {
        const double amount = volume ? double(e.value) * interval * e.count : double(e.count);
        // Values above the top limit still count in the total, so the band percentages can add up
        // to less than 100.
        bands.total += amount;
        const int band = BandOf(bands.limits, e.value);
        if (band >= 0) bands.amounts[size_t(band)] += amount;
    }
    return bands;
}

int BandOf(const std::vector<float>& limits, float level)
{
    // A level belongs to the first limit at or above it. With limits 10, 20, 30, level 10 is band
    // 0, level 15 is band 1 and level 35 is -1.
    const auto it = std::lower_bound(limits.begin(), limits.end(), level);
    return it == limits.end() ? -1 : int(it - limits.begin());
}

std::string BandPercentText(double amount, double total)
{
    // A zero total gives 0 instead of a division by zero.
    return FormatText("%.04f%%", {total == 0.0 ? 0.0 : amount * 100.0 / total});
}

std::pair<std::string, std::string> BandLabels(const std::vector<float>& shownLimits, size_t j,
                                               const std::string& valueFormat)
{
    constexpr size_t kLabelWidth = 20;
    const std::string own = FormatText(valueFormat, {shownLimits[j]}).substr(0, kLabelWidth);
    // Band 0 is labelled "< limit" alone. Band j gets "previous limit >" and its own limit, each
    // cut to 20 characters.
    if (j == 0) return {("< " + own).substr(0, kLabelWidth), std::string()};
    return {(FormatText(valueFormat, {shownLimits[j - 1]}) + " >").substr(0, kLabelWidth), own};
}

std::unique_ptr<CGraphSeries> BuildBandSeries(bool volume, const DistinctValues& distinct,
                                              const DistributionSource& source, const AnalysisRunServices& services)
{
    const BandAmounts bands =
        ComputeBandAmounts(distinct, SortedBandLimits(source.channel), volume, source.values.interval);
    if (bands.limits.empty()) return nullptr;
    const int n = int(bands.limits.size());
    auto series = MakeDistributionSeries(source, services, n);
    SeriesValues& v = series->Values();
    v.xMinimum = 0.0f;
    v.xMaximum = float(n);
    v.values.assign(bands.amounts.begin(), bands.amounts.end());

    if (volume) {
        const auto [low, high] = std::minmax_element(v.values.begin(), v.values.end());
        // The annotations sit a tenth of the way from the lowest band amount to the highest. For
        // example, amounts 0, 50, 200 put them at 20.
        const float height = *low + (*high - *low) * 0.1f;
        for (int j = 0; j < n; ++j) {
            TextAnnotation text;
            text.sampleTime = j;
            text.textTime = j;
            text.value = height;
            text.text = BandPercentText(bands.amounts[size_t(j)], bands.total);
            text.verticalLock = 1;
            v.InsertAnnotation(std::move(text));
        }
    }

    const float factor = source.channel.unitFactor;
    const float offset = source.channel.unitOffset;
    std::vector<float> shownLimits;
    for (float limit : bands.limits) shownLimits.push_back(ScaleValue(limit, factor, offset));
    for (size_t j = 0; j < shownLimits.size(); ++j)
        v.pointLabels.push_back(BandLabels(shownLimits, j, source.values.valueFormat));

    ChannelSetup& channel = series->Channel();
    for (int j = 0; j < SeriesValues::kTimeMarkers; ++j) {
        // Alarm level j is a float 4*j bytes past kAlarmLevels. It is rewritten in display units
        // in place, while the band lookup uses the stored value so that it matches the unscaled
        // limits.
        const size_t at = ChannelSetup::kAlarmLevels + 4 * size_t(j);
        const float stored = channel.display.F32(at);
        const float shown = ScaleValue(stored, factor, offset);
        channel.display.SetF32(at, shown);
        TimeMarker& marker = v.timeMarkers[size_t(j)];
        marker.label = AlarmMarkerLabel(services.words, j, shown);
        marker.on = channel.display.U8(ChannelSetup::kAlarmOn + size_t(j));
        marker.labelOffset = 10;
        marker.labelLeft = 0;
        const int band = BandOf(bands.limits, stored);
        if (band >= 0) series->SetTimeMarker(j, float(band));
    }
    FinishDistributionSeries(*series, source, services, volume ? 1099 : 1100, volume ? kVolumeCategory : kValueCategory);
    return series;
}
