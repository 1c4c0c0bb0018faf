/*
 * Computes window statistics over a float array. Sample i is timed base + (i + 1) * interval.
 * ComputeBandedStatistics runs the window statistics once per enabled daily band and once overall,
 * then replaces chosen figures with the band results. ComputeFlowFigures builds net hourly flow,
 * totals per day and pipe velocities from the banded result and the series scaling.
 */
#include "graphs/series/SeriesStatistics.h"

#include <cmath>

namespace {

bool Skipped(const StatisticsInput& in, int64_t index)
{
    float v = in.values[index];
    // A negative or NaN value fails the test and is skipped when skipNegative is set.
    if (in.skipNegative && !(v >= 0.0f)) return true;
    // index + 1 because sample i stands at the end of its interval.
    return !IsInDailyWindow(index + 1, in.base, in.interval, in.daily);
}

int32_t SampleTime(const StatisticsInput& in, int64_t index)
{
    return int32_t(int64_t(in.base) + (index + 1) * int64_t(in.interval));
}

void SetEmpty(WindowStatistics& out, int32_t windowStart, int32_t interval)
{
    out.minimum = out.maximum = out.mean = out.total = 0.0f;
    out.sum = 0.0;
    // An empty result puts both times at the first sample time after the window start.
    out.timeOfMinimum = out.timeOfMaximum = windowStart + interval;
}

}  // namespace

int32_t ComputeWindowStatistics(const StatisticsInput& in, const StatisticsSettings& settings,
                                WindowStatistics& out)
{
    int32_t windowStart = in.windowStart <= in.base ? in.base : in.windowStart;
    if (in.interval <= 0 || !in.values) {
        SetEmpty(out, windowStart, in.interval);
        out.usedCount = 0;
        return 0;
    }
    // Example: base 0, interval 60, window 120 to 600 and 8 values gives first 2 and k 8, cut to
    // 6. A window starting past the data gives k of 0 or less.
    int64_t first = (int64_t(windowStart) - in.base) / in.interval;
    int64_t k = (int64_t(in.windowEnd) - windowStart) / in.interval;
    if (first + k > in.count) k = in.count - first;
    if (k <= 0) {
        SetEmpty(out, windowStart, in.interval);
        out.usedCount = 0;
        return int32_t(k);
    }

    int32_t used = 0;
    double sum = 0.0;
    int64_t minIndex = -1, maxIndex = -1, firstUsed = -1, lastUsed = -1;
    for (int64_t i = first; i < first + k; ++i) {
        if (Skipped(in, i)) continue;
        float v = in.values[i];
        ++used;
        sum += v;
        // The first used sample seeds both extremes; only strictly lower or higher values replace
        // them, so ties keep the earliest time.
        if (firstUsed < 0) {
            firstUsed = minIndex = maxIndex = i;
        } else if (v < in.values[minIndex]) {
            minIndex = i;
        } else if (v > in.values[maxIndex]) {
            maxIndex = i;
        }
        lastUsed = i;
    }
    out.usedCount = used;
    if (used == 0) {
        SetEmpty(out, windowStart, in.interval);
        return int32_t(k);
    }

    out.minimum = in.values[minIndex];
    out.maximum = in.values[maxIndex];
    out.timeOfMinimum = SampleTime(in, minIndex);
    out.timeOfMaximum = SampleTime(in, maxIndex);
    out.mean = float(sum / used);

    // The trapezoid rule takes half of the first and last samples that were summed.
    double area = sum;
    if (!settings.wholeSum) area -= 0.5 * in.values[firstUsed] + 0.5 * in.values[lastUsed];
    // This equals area times interval. Example: values 1, 2, 3, interval 60, no whole sum: area 6
    // - 0.5 - 1.5 = 4, total 4 / 3 * 180 = 240.
    out.total = float(area) / float(used) * float(int64_t(used) * in.interval);
    out.sum = sum;
    return int32_t(k);
}

int32_t ComputeBandedStatistics(const StatisticsInput& in, const StatisticsSettings& settings,
                                WindowStatistics& out)
{
    std::array<WindowStatistics, 4> banded{};
    for (size_t b = 0; b < banded.size(); ++b) {
        if (!settings.bands[b].on) continue;
        StatisticsInput bandInput = in;
        bandInput.daily = {true, settings.bands[b].start, settings.bands[b].end};
        ComputeWindowStatistics(bandInput, settings, banded[b]);
    }
    WindowStatistics whole;
    int32_t k = ComputeWindowStatistics(in, settings, whole);

    out = whole;
    if (settings.bands[0].on) {
        out.minimum = banded[0].minimum;
        out.timeOfMinimum = banded[0].timeOfMinimum;
    }
    if (settings.bands[1].on) {
        out.maximum = banded[1].maximum;
        out.timeOfMaximum = banded[1].timeOfMaximum;
    }
    if (settings.bands[2].on) out.mean = banded[2].mean;
    // The second minimum comes from band 3 when it is on, else from the whole window.
    const WindowStatistics& second = settings.bands[3].on ? banded[3] : whole;
    out.secondMinimum = second.minimum;
    out.timeOfSecondMinimum = second.timeOfMinimum;
    return k;
}

int32_t ComputeFlowFigures(const StatisticsInput& in, const StatisticsSettings& settings,
                           const SeriesScaling& scaling, WindowStatistics& statistics, FlowFigures& flow)
{
    int32_t k = ComputeBandedStatistics(in, settings, statistics);
    flow = FlowFigures{};
    if (k <= 0) return k;

    // Divisor counts below 1 count as 1.
    float count1 = float(scaling.divisorCount1 < 1 ? 1 : scaling.divisorCount1);
    float count2 = float(scaling.divisorCount2 < 1 ? 1 : scaling.divisorCount2);

    flow.netHourly = statistics.secondMinimum * 3600.0f - scaling.hourlyAllowance;
    flow.netHourlyPerCount1 = flow.netHourly / count1;
    flow.netHourlyPerLength = flow.netHourly / scaling.lengthDivisor;

    bool litres = settings.unitsSystem != 1 && settings.unitsSystem != 2;
    float scaledTotal = scaling.totalFactor * statistics.total;
    // Example: 96 samples of 900 seconds make 86400 seconds, one day.
    float days = float(k) * float(in.interval) * (1.0f / 3600.0f) * (1.0f / 24.0f);
    float perDay = 1.0f / days;
    float scaledPerDay = scaledTotal * perDay;
    if (litres) {
        scaledTotal *= 0.001f;
        scaledPerDay *= 0.001f;
    }
    // This figure uses the unscaled total, without the total factor or the litres scaling.
    flow.totalPerDayPerCount2 = perDay / count2 * statistics.total;
    flow.scaledTotal = std::fabs(scaledTotal);
    flow.scaledTotalPerDay = std::fabs(scaledPerDay);

    const float pi = 3.14159265358979f;
    float radius = scaling.pipeDiameter * 0.5f;
    float area = pi * radius * radius;
    // A pipe area that is not positive, or is NaN, leaves the three velocities at 0.
    if (!(area > 0.0f)) return k;
    float r, s;
    if (litres) {
        r = 1.0f / (area * 0.001f * 0.001f);
        s = 0.001f;
    } else {
        r = 1.0f / (area * (1.0f / 12.0f) * (1.0f / 12.0f));
        s = settings.unitsSystem == 1 ? 0.13368984f : 0.16054372f;
    }
    flow.velocityAtMinimum = statistics.minimum * s * r;
    flow.velocityAtMaximum = statistics.maximum * s * r;
    flow.velocityAtMean = statistics.mean * s * r;
    return k;
}
