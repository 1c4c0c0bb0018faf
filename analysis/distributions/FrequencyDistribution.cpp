/*
 * Builds the frequency distribution. The class width is the smallest gap between neighbouring
 * distinct values, and the class count is the number of whole widths in the range plus one, cut to
 * the user's limit or to kMostClasses. Each distinct value falls into the class given by the whole
 * widths from the minimum to it, with some slack for float rounding. Classes sum either
 * occurrences or value times interval times occurrences. The series gets its X range and alarm
 * markers in the shown unit.
 */
#include "analysis/distributions/FrequencyDistribution.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "datastore/channels/Units.h"
#include "graphs/series/GraphSeries.h"

// Floor of span / width with slack for rounding: a quotient that comes out as 2.9999999 gets noise
// of about 3e-6 for a magnitude of 0.3 and a width of 0.1, so it floors to 3.
int64_t WholeWidths(double span, double width, double magnitude)
{
    const double widths = span / width;
    // Each of the span's two ends and the width's two ends is rounded to a float, by up to half
    // a float step of the magnitude. Beyond half a width the values cannot tell classes apart.
    const double noise = std::min(0.5, 2.0 * (1.0 + std::fabs(widths)) * magnitude * FLT_EPSILON / width);
    const double whole = std::floor(widths + noise);
    // Catches zero, negative and NaN quotients, since every comparison with NaN is false.
    if (!(whole > 0.0)) return 0;
    // Saturates instead of overflowing the conversion.
    return whole >= double(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(whole);
}

FrequencyClasses ComputeFrequencyClasses(const DistinctValues& distinct, ClassCountLimit& limit)
{
    FrequencyClasses classes;
    if (distinct.entries.empty()) return classes;
    // Works in double so the subtraction adds no float rounding of its own.
    const double range = double(distinct.maximum) - double(distinct.minimum);
    const double magnitude = std::max(std::fabs(double(distinct.minimum)), std::fabs(double(distinct.maximum)));
    // Starts from the range, so a single distinct value keeps a width of 0.
    double width = range;
    for (size_t i = 1; i < distinct.entries.size(); ++i)
        width = std::min(width, double(distinct.entries[i].value) - double(distinct.entries[i - 1].value));
    // A single value gives a range and width of 0; a width of 1 then gives 0 whole widths and one
    // class.
    if (width == 0.0) width = 1.0;
    int64_t points = WholeWidths(range, width, magnitude);

    // The raised limit is written back through the reference.
    if (limit.on && limit.limit < 2) limit.limit = 2;
    const int64_t most = limit.on ? limit.limit : kMostClasses;
    // Cut so that most - 1 widths span the range exactly: a range of 100 with a limit of 11 gives
    // a width of 10 and 11 classes.
    if (most - 1 < points) {
        points = most - 1;
        width = range / double(most - 1);
        classes.cut = true;
    }
    classes.width = width;
    // Class k starts at the minimum plus k widths, so points widths give points + 1 classes.
    classes.count = points + 1;
    classes.magnitude = magnitude;
    return classes;
}

int64_t FrequencyClassOf(double value, double minimum, const FrequencyClasses& classes)
{
    const int64_t place = WholeWidths(value - minimum, classes.width, classes.magnitude);
    // Values past the last class's start, such as the maximum when the range is not a whole number
    // of widths, go into the last class.
    return std::min(place, classes.count - 1);
}

SampleArray FrequencyAmounts(const DistinctValues& distinct, const FrequencyClasses& classes, bool volume,
                             int32_t interval)
{
    std::vector<double> sums(size_t(classes.count), 0.0);
    for (const DistinctValueCount& e : distinct.entries) {
        const int64_t k = FrequencyClassOf(e.value, distinct.minimum, classes);
        // Volume adds value times sample interval for each occurrence; otherwise each occurrence
        // adds 1.
        sums[size_t(k)] += volume ? double(e.value) * interval * e.count : double(e.count);
    }
    return SampleArray(sums.begin(), sums.end());
}

std::unique_ptr<CGraphSeries> BuildFrequencySeries(bool volume, const DistinctValues& distinct,
                                                   const FrequencyClasses& classes, const DistributionSource& source,
                                                   const AnalysisRunServices& services)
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
        // Alarm j's level is the float at kAlarmLevels + 4 * j. It is turned into the shown unit
        // in the new series' own copy of the record, and its on flag is the byte at kAlarmOn + j.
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
    // Volume series take name word 1097 and the volume category; value series take word 1098 and
    // the value category.
    FinishDistributionSeries(*series, source, services, volume ? 1097 : 1098, volume ? kVolumeCategory : kValueCategory);
    return series;
}
