/*
 * Integrates flow over time and estimates a meter reading from the integral. EstimateReading takes
 * the nearest meter reading, preferring those within the series span. It then adds or subtracts
 * the flow integrated between that reading's time and the asked time.
 */
#include <algorithm>
#include <cstdlib>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

double CGraphSeries::IntegrateFlow(int32_t from, int32_t to, bool& onlyData) const
{
    const SeriesValues& v = values_;
    int64_t interval = v.interval;
    int64_t count = std::min<int64_t>(v.count, int64_t(v.values.size()));
    onlyData = true;
    if (interval <= 0 || count <= 0) {
        onlyData = false;
        return 0.0;
    }
    // Each sample stands for the interval that ends at its time, so the samples timed from a
    // to b cover (a - interval, b], and the data cover (first time - interval, last time].
    int64_t a = from, b = to;
    int64_t firstTime = v.start;
    int64_t lastTime = v.start + interval * (count - 1);
    // Time outside the data is valued at the fill value when filling is on, else at the first or
    // last sample.
    double before = fillOn_ ? fillValue_ : v.values.front();
    double after = fillOn_ ? fillValue_ : v.values[size_t(count - 1)];

    double volume = 0.0;
    // Example: interval 60, start 1000, 10 samples (last at 1540), from 900 to 1100. Then
    // outsideBefore = 940 - 840 = 100 seconds at the before value, and samples 0 and 1 add 60
    // seconds each.
    int64_t outsideBefore = std::min(b, firstTime - interval) - (a - interval);
    if (outsideBefore > 0) {
        volume += double(outsideBefore) * before;
        onlyData = false;
    }
    int64_t outsideAfter = b - std::max(a - interval, lastTime);
    if (outsideAfter > 0) {
        volume += double(outsideAfter) * after;
        onlyData = false;
    }
    a = std::max(a, firstTime);
    b = std::min(b, lastTime);
    if (b < a) return volume;

    // Rounding up leaves out a sample timed before a, since its interval would start outside the
    // range.
    int64_t first = (a - firstTime + interval - 1) / interval;
    int64_t last = (b - firstTime) / interval;
    for (int64_t k = first; k <= last; ++k) {
        float value = v.values[size_t(k)];
        // Values below an active threshold count as no flow.
        if (scaling_.thresholdOn && value < scaling_.threshold) value = 0.0f;
        volume += double(value) * double(interval);
    }
    // Any run in runs[0] that overlaps the range marks the result as not only data.
    for (const TimeRun& run : v.runs[0])
        if (run.start <= b && run.end >= a) onlyData = false;
    return volume;
}

int CGraphSeries::EstimateReading(const SeriesSettings& settings, int32_t time, double& reading, int& nearest) const
{
    const SeriesValues& v = values_;
    int64_t spanEnd = int64_t(v.start) + int64_t(v.interval) * v.count;
    auto choose = [&](bool inside) {
        int best = -1;
        int64_t bestDistance = 0;
        for (size_t i = 0; i < meterReadings_.size(); ++i) {
            int64_t t = meterReadings_[i].time;
            if (inside && (t < v.start || t > spanEnd)) continue;
            int64_t distance = std::llabs(t - time);
            if (best < 0 || distance < bestDistance) best = int(i), bestDistance = distance;
        }
        return best;
    };
    nearest = choose(true);
    if (nearest < 0) nearest = choose(false);
    // Returns 2 when there are no meter readings at all.
    if (nearest < 0) return 2;

    const MeterReading& meter = meterReadings_[size_t(nearest)];
    bool onlyData = true;
    double volume = 0.0;
    if (meter.time != time) {
        int32_t from = std::min(time, meter.time), to = std::max(time, meter.time);
        // Adding one interval makes the integral cover (from, to] rather than one interval more.
        volume = IntegrateFlow(from + v.interval, to, onlyData);
    }
    double base = meter.reading;
    if (settings.unitsSystem != 1 && settings.unitsSystem != 2) {
        base *= 0.001;
        volume *= 0.001;
    }
    // Flow is added going forward from the reading and subtracted going back; the result is 0 when
    // only data were used and 1 otherwise.
    reading = time < meter.time ? base - volume : base + volume;
    return onlyData ? 0 : 1;
}
