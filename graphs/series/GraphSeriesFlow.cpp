/*
 * Integrates the values over time, taking each sample to cover the interval that ends at its time;
 * outside the data, the fill value or the end values flow. EstimateReading picks the nearest meter
 * reading, preferring one inside the series' span, and adds or subtracts the flow between that
 * reading's time and the asked time.
 */
#include <algorithm>
#include <cstdlib>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

double CGraphSeries::IntegrateFlow(int32_t from, int32_t to, bool& onlyData) const
{
    const SeriesValues& v = values_;
    const int64_t interval = v.interval;
    const int64_t count = std::min<int64_t>(v.count, int64_t(v.values.size()));
    onlyData = true;
    if (interval <= 0 || count <= 0) {
        onlyData = false;
        return 0.0;
    }
    const int64_t a = from, b = to;
    // An empty or reversed span gives 0, and onlyData stays true.
    if (b <= a) return 0.0;
    // Each sample stands for the interval that ends at its time, so the data cover
    // (dataBegin, dataEnd] and sample k the interval (dataBegin + k I, dataBegin + (k + 1) I].
    const int64_t dataBegin = int64_t(v.start) - interval;
    // Example: start 1000, interval 900 and count 4 give dataBegin 100 and dataEnd 3700.
    const int64_t dataEnd = int64_t(v.start) + interval * (count - 1);
    const double before = fillOn_ ? fillValue_ : v.values.front();
    const double after = fillOn_ ? fillValue_ : v.values[size_t(count - 1)];

    double volume = 0.0;
    if (a < dataBegin) {
        volume += double(std::min(b, dataBegin) - a) * before;
        onlyData = false;
    }
    if (b > dataEnd) {
        volume += double(b - std::max(a, dataEnd)) * after;
        onlyData = false;
    }
    const int64_t low = std::max(a, dataBegin), high = std::min(b, dataEnd);
    if (high <= low) return volume;

    // Example: for low 500 and high 2000, samples 0..2 count 500, 900 and 100 seconds, which add
    // up to the 1500 of the span.
    const int64_t first = (low - dataBegin) / interval;
    const int64_t last = (high - dataBegin - 1) / interval;
    for (int64_t k = first; k <= last; ++k) {
        const int64_t coveredFrom = std::max(low, dataBegin + k * interval);
        const int64_t coveredTo = std::min(high, dataBegin + (k + 1) * interval);
        float value = v.values[size_t(k)];
        if (scaling_.thresholdOn && value < scaling_.threshold) value = 0.0f;
        volume += double(value) * double(coveredTo - coveredFrom);
    }
    // A run goes from its first missing sample's time to its last's, and so covers
    // (run start - interval, run end].
    for (const TimeRun& run : v.runs[0])
        if (int64_t(run.start) - interval < high && int64_t(run.end) > low) onlyData = false;
    return volume;
}

int CGraphSeries::EstimateReading(const SeriesSettings& settings, int32_t time, double& reading, int& nearest) const
{
    const SeriesValues& v = values_;
    // The span ends one interval past the last sample's time.
    int64_t spanEnd = int64_t(v.start) + int64_t(v.interval) * v.count;
    auto choose = [&](bool inside) {
        int best = -1;
        int64_t bestDistance = 0;
        for (size_t i = 0; i < meterReadings_.size(); ++i) {
            int64_t t = meterReadings_[i].time;
            // On a tie in distance, the earlier reading in the list is kept.
            if (inside && (t < v.start || t > spanEnd)) continue;
            int64_t distance = std::llabs(t - time);
            if (best < 0 || distance < bestDistance) best = int(i), bestDistance = distance;
        }
        return best;
    };
    nearest = choose(true);
    if (nearest < 0) nearest = choose(false);
    if (nearest < 0) return 2;

    const MeterReading& meter = meterReadings_[size_t(nearest)];
    bool onlyData = true;
    double volume = 0.0;
    // The flow is always integrated from the earlier time to the later one; its sign is applied
    // below.
    if (meter.time != time) volume = IntegrateFlow(std::min(time, meter.time), std::max(time, meter.time), onlyData);
    double base = meter.reading;
    // For units systems other than 1 and 2, both the reading and the volume are scaled by 0.001 to
    // give cubic metres.
    if (settings.unitsSystem != 1 && settings.unitsSystem != 2) {
        base *= 0.001;
        volume *= 0.001;
    }
    reading = time < meter.time ? base - volume : base + volume;
    return onlyData ? 0 : 1;
}
