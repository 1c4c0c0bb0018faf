#include <algorithm>
#include <cstdlib>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

double CGraphSeries::IntegrateFlow(int32_t from, int32_t to, bool& onlyData) const
{
    const SeriesValues& v = values_;
    int64_t interval = v.interval;
    int64_t count = std::min<int64_t>(v.count, int64_t(v.values.size()));
    int64_t a = from, b = to;
    onlyData = true;
    if (interval <= 0 || count <= 0) {
        onlyData = false;
        return 0.0;
    }
    int64_t beginning = v.start + interval;
    int64_t end = v.start + interval * v.count;
    double before = fillOn_ ? fillValue_ : v.values.front();
    double after = fillOn_ ? fillValue_ : v.values[size_t(count - 1)];

    double volume = 0.0;
    if (a < beginning) {
        volume += double(std::min(b, beginning) - a) * before;
        onlyData = false;
    }
    if (b > end) {
        volume += double(b - std::max(a, end)) * after;
        onlyData = false;
    }
    a = std::max(a, beginning);
    b = std::min(b, end);
    if (b <= a) return volume;

    int64_t first = (a - beginning) / interval;
    int64_t last = std::min(first + (b - a) / interval, count);
    for (int64_t k = first; k < last; ++k) {
        float value = v.values[size_t(k)];
        if (scaling_.thresholdOn && value < scaling_.threshold) value = 0.0f;
        volume += double(value) * double(interval);
    }
    for (const TimeRun& run : v.runs[0])
        if (run.start + interval <= b && run.end + interval >= a) onlyData = false;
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
    if (nearest < 0) return 2;

    const MeterReading& meter = meterReadings_[size_t(nearest)];
    bool onlyData = true;
    double volume = 0.0;
    if (meter.time != time) {
        int32_t from = std::min(time, meter.time), to = std::max(time, meter.time);
        volume = IntegrateFlow(from + v.interval, to, onlyData);
    }
    double base = meter.reading;
    if (settings.unitsSystem != 1 && settings.unitsSystem != 2) {
        base *= 0.001;
        volume *= 0.001;
    }
    reading = time < meter.time ? base - volume : base + volume;
    return onlyData ? 0 : 1;
}
