#include "analysis/distributions/FrequencyDistribution.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "datastore/channels/Units.h"
#include "graphs/series/GraphSeries.h"

FrequencyClasses ComputeFrequencyClasses(const DistinctValues& distinct, ClassCountLimit& limit)
{
    FrequencyClasses classes;
    if (distinct.entries.empty()) return classes;
    const double range = double(distinct.maximum) - double(distinct.minimum);
    double width = range;
    for (size_t i = 1; i < distinct.entries.size(); ++i)
        width = std::min(width, double(distinct.entries[i].value) - double(distinct.entries[i - 1].value));
    if (width == 0.0) width = 1.0;
    double points = range / width;

    if (limit.on && limit.limit < 2) limit.limit = 2;
    const int64_t most = limit.on ? limit.limit : kMostClasses;
    if (double(most - 1) < points) {
        points = double(most - 1);
        width = range / double(most - 1);
        classes.cut = true;
    }
    classes.width = width;
    classes.count = int64_t(points) + 1;
    return classes;
}

int64_t FrequencyClassOf(double value, double minimum, const FrequencyClasses& classes)
{
    const double place = std::floor((value - minimum) / classes.width);
    if (!(place > 0.0)) return 0;
    return place >= double(classes.count - 1) ? classes.count - 1 : int64_t(place);
}

std::vector<float> FrequencyAmounts(const DistinctValues& distinct, const FrequencyClasses& classes, bool volume,
                                    int32_t interval)
{
    std::vector<double> sums(size_t(classes.count), 0.0);
    for (const DistinctValueCount& e : distinct.entries) {
        const int64_t k = FrequencyClassOf(e.value, distinct.minimum, classes);
        sums[size_t(k)] += volume ? double(e.value) * interval * e.count : double(e.count);
    }
    return std::vector<float>(sums.begin(), sums.end());
}

std::unique_ptr<CGraphSeries> BuildFrequencySeries(bool volume, const DistinctValues& distinct,
                                                   const FrequencyClasses& classes, const DistributionSource& source,
                                                   const DistributionServices& services)
{
    auto series = MakeDistributionSeries(source, services, int(classes.count));
    SeriesValues& v = series->Values();
    const float factor = source.channel.unitFactor;
    const float offset = source.channel.unitOffset;
    // Class k stands at the minimum + k widths: the last class's start is the maximum unless the
    // range is not a whole number of widths.
    const double lastClass = double(distinct.minimum) + double(classes.count - 1) * classes.width;
    v.xMinimum = ScaleValue(distinct.minimum, factor, offset);
    v.xMaximum = ScaleValue(float(lastClass), factor, offset);
    v.values = FrequencyAmounts(distinct, classes, volume, source.values.interval);

    ChannelSetup& channel = series->Channel();
    for (int j = 0; j < SeriesValues::kTimeMarkers; ++j) {
        const size_t at = ChannelSetup::kAlarmLevels + 4 * size_t(j);
        const float shown = ScaleValue(channel.display.F32(at), factor, offset);
        channel.display.SetF32(at, shown);
        TimeMarker& marker = v.timeMarkers[size_t(j)];
        marker.label = AlarmMarkerLabel(services.words, j, shown);
        marker.on = channel.display.U8(ChannelSetup::kAlarmOn + size_t(j));
        marker.labelOffset = 10;
        marker.labelLeft = 0;
        // The axis runs over the shown values, so the marker stands at its shown level.
        series->SetTimeMarker(j, shown);
    }
    FinishDistributionSeries(*series, source, services, volume ? 1097 : 1098, volume ? kVolumeCategory : kValueCategory);
    return series;
}
