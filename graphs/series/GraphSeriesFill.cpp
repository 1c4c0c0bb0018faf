/*
 * Fills the runs of missing and flagged samples, in the values and in the raw samples alike.
 * GapsInData merges the first two run lists into sorted, disjoint time spans that lie within the
 * data. FillMissingRuns maps each span to sample indices, keeps each overwritten file sample in
 * the channel's filledOver list, and writes the fill value and its raw count. It then recomputes
 * the value range from the raw samples. The runs must already be built from the status flags, and
 * the fill state stored here is read later by IntegrateFlow.
 */
#include <algorithm>
#include <limits>

#include "datastore/channels/SampleConversion.h"
#include "datastore/loading/SiteDataLoader.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace {

// The runs of missing and flagged samples, cut to the data and joined where they overlap or
// touch.
std::vector<TimeRun> GapsInData(const SeriesValues& v, int64_t count)
{
    std::vector<TimeRun> runs = v.runs[0];
    runs.insert(runs.end(), v.runs[1].begin(), v.runs[1].end());
    // The data lie at baseTime + interval onwards, and the upper bound allows one interval past
    // the last sample.
    int64_t low = int64_t(v.baseTime) + v.interval;
    int64_t high = int64_t(v.baseTime) + int64_t(v.interval) * (count + 1);
    std::vector<TimeRun> cut;
    for (TimeRun run : runs) {
        if (run.end < low || run.start > high) continue;
        run.start = int32_t(std::max<int64_t>(run.start, v.baseTime));
        run.end = int32_t(std::min<int64_t>(run.end, high));
        if (run.start <= run.end) cut.push_back(run);
    }
    std::sort(cut.begin(), cut.end(), [](const TimeRun& a, const TimeRun& b) { return a.start < b.start; });
    std::vector<TimeRun> joined;
    for (const TimeRun& run : cut) {
        // Runs that overlap or follow within one interval merge; with an interval of 900, a run
        // ending at t and one starting at t + 900 become one.
        if (!joined.empty() && int64_t(run.start) <= int64_t(joined.back().end) + v.interval)
            joined.back().end = std::max(joined.back().end, run.end);
        else
            joined.push_back(run);
    }
    return joined;
}

int16_t ToInt16(double raw)
{
    // Clamping before narrowing keeps out-of-range counts at the type's limits, so 40000 becomes
    // 32767.
    return int16_t(std::clamp(raw, double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

int32_t ToInt32(double raw)
{
    return int32_t(std::clamp(raw, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void CGraphSeries::FillMissingRuns(const SeriesSettings& settings, const FillRule& rule)
{
    // The fill state is recorded even when nothing gets filled, because IntegrateFlow reads it.
    fillOn_ = rule.on ? 1 : 0;
    fillValue_ = rule.on ? rule.value : 0.0f;

    float divisor = 1.0f, offset = 0.0f;
    ComputeChannelScaling(channel_.config, divisor, offset, settings.unitsSystem);
    const int sensorType = channel_.config.SensorType();

    SeriesValues& v = values_;
    const int64_t count = std::min<int64_t>(v.count, int64_t(v.values.size()));
    if (count <= 0 || v.interval <= 0) return;
    ChannelSetup& c = channel_;
    const bool integerRaw = c.sampleKind == 0;
    auto hasRaw = [&](int64_t i) {
        // For float channels, RawFloats is either rawF32 or the values themselves; in the second
        // case the value written below is also the raw write.
        if (!integerRaw) return size_t(i) < RawFloats().size();
        return size_t(i) < c.rawI16.size() || size_t(i) < c.rawI32.size();
    };
    auto rawAt = [&](int64_t i) -> double {
        if (!integerRaw) return double(RawFloats()[size_t(i)]);
        return size_t(i) < c.rawI16.size() ? double(c.rawI16[size_t(i)]) : double(c.rawI32[size_t(i)]);
    };
    auto setRaw = [&](int64_t i, double raw, float value) {
        if (!integerRaw) {
            if (size_t(i) < c.rawF32.size()) c.rawF32[size_t(i)] = value;
        } else if (size_t(i) < c.rawI16.size()) {
            c.rawI16[size_t(i)] = ToInt16(raw);
        } else if (size_t(i) < c.rawI32.size()) {
            c.rawI32[size_t(i)] = ToInt32(raw);
        }
    };

    bool filledAny = false;
    for (const TimeRun& run : GapsInData(v, count)) {
        // Example: start 1000, interval 900 and a run 2800..4600 give samples 2..4.
        int64_t first = (int64_t(run.start) - v.start) / v.interval;
        int64_t last = (int64_t(run.end) - v.start) / v.interval;
        // A run that straddles an end is clipped to the data; a run wholly outside it is skipped.
        if (first < 0 && last >= 0) first = 0;
        if (first >= 0 && first < count && last >= count) last = count - 1;
        if (first < 0 || last >= count || first > last) continue;

        float fill = 0.0f;
        double raw = 0.0;
        // Without a rule, each run takes the value and raw count of the sample after it; a run
        // reaching the last sample takes 0.
        if (rule.on) {
            fill = rule.value;
            raw = RawCountForValue(fill, sensorType, divisor, offset);
        } else if (last + 1 < count) {
            fill = v.values[size_t(last + 1)];
            raw = hasRaw(last + 1) ? rawAt(last + 1) : RawCountForValue(fill, sensorType, divisor, offset);
        } else {
            raw = RawCountForValue(0.0f, sensorType, divisor, offset);
        }
        for (int64_t i = first; i <= last; ++i) {
            // Keep is called before the overwrite, and it keeps the first sample stored at an
            // index, so filling again never loses the file's sample.
            if (hasRaw(i)) c.filledOver.Keep(i, rawAt(i));
            v.values[size_t(i)] = fill;
            setRaw(i, raw, fill);
        }
        v.maximum = std::max(v.maximum, fill);
        v.minimum = std::min(v.minimum, fill);
        filledAny = true;
    }

    // Float samples are their own values; while no run was filled, the range the read found stands.
    if (!filledAny || !hasRaw(0)) return;
    const auto valueOfRaw = [&](int64_t i) {
        return integerRaw ? ConvertRawSample(rawAt(i), c.config, divisor, offset) : float(rawAt(i));
    };
    // The range is taken over every raw sample, which may be more or fewer than the value count.
    const int64_t rawCount = integerRaw ? std::max(c.rawI16.size(), c.rawI32.size()) : RawFloats().size();
    v.maximum = v.minimum = valueOfRaw(0);
    for (int64_t i = 1; i < rawCount; ++i) {
        const float value = valueOfRaw(i);
        v.maximum = std::max(v.maximum, value);
        v.minimum = std::min(v.minimum, value);
    }
}
