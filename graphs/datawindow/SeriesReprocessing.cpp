/*
 * Rebuilds a series' values from what its channel kept at load time, then reshapes them.
 * ReprocessValues and AverageByFactor both rebuild first, then resample or group, then invert and
 * recompute the range. The derived count and end come from the vector's size, start and interval
 * via SetCount, with 64-bit arithmetic clamped into 32 bits.
 */
#include "graphs/datawindow/SeriesReprocessing.h"

#include <algorithm>
#include <climits>

#include "datastore/channels/SampleConversion.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesValues.h"

namespace {

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

void SetCount(SeriesValues& values)
{
    values.count = int32_t(values.values.size());
    // Example: start 3600, interval 900 and 4 values give end 7200; the product is formed in 64
    // bits before clamping.
    values.end = Clamp32(int64_t(values.start) + int64_t(values.interval) * values.count);
}

bool KeepsRawCounts(const ChannelSetup& channel)
{
    return channel.sampleKind == 0 && channel.rawCount > 0 && (!channel.rawI16.empty() || !channel.rawI32.empty());
}

}  // namespace

void RebuildValuesFromRaw(SeriesValues& values, ChannelSetup& channel, int unitsSystem)
{
    if (!KeepsRawCounts(channel)) {
        // Without raw counts, the first call snapshots the current values and interval, padded or
        // cut to count (a negative count gives none). Later rebuilds then start from that snapshot
        // rather than from already averaged values.
        if (!channel.firstValues) {
            channel.firstValues = ChannelSetup::FirstValues{values.values, values.interval};
            channel.firstValues->values.resize(size_t(std::max(values.count, 0)), 0.0f);
        }
        values.values = channel.firstValues->values;
        values.interval = channel.firstValues->interval;
        SetCount(values);
        return;
    }
    float divisor = 1.0f, offset = 0.0f;
    ComputeChannelScaling(channel.config, divisor, offset, unitsSystem);
    const RawSampleConverter convert(channel.config, divisor, offset);
    // An empty 16-bit array selects the 32-bit one. The count is capped by both rawCount and that
    // array's length: rawCount 100 with 80 stored samples gives 80 values.
    const bool wide = channel.rawI16.empty();
    const size_t count = std::min(size_t(channel.rawCount), wide ? channel.rawI32.size() : channel.rawI16.size());
    values.values.resize(count);
    for (size_t i = 0; i < count; ++i)
        values.values[i] = convert(wide ? double(channel.rawI32[i]) : double(channel.rawI16[i]));
    values.interval = channel.rawInterval;
    SetCount(values);
}

void ReprocessValues(SeriesValues& values, ChannelSetup& channel, const ReprocessRequest& request, int unitsSystem)
{
    RebuildValuesFromRaw(values, channel, unitsSystem);
    // start is reset to one interval after the base time, so resampling works from the first
    // sample's time rather than a start an earlier pass moved.
    values.start = Clamp32(int64_t(values.baseTime) + values.interval);
    const bool averaging = request.averagingOn && request.averagingInterval > 0;
    channel.averagingOn = averaging ? 1 : 0;
    if (averaging) channel.averagingInterval = request.averagingInterval;
    channel.dailyWindowOn = request.window.on ? 1 : 0;
    channel.dailyWindowStart = request.window.start;
    channel.dailyWindowEnd = request.window.end;

    ResampleRequest resample;
    resample.values = values.values.data();
    resample.firstTime = values.start;
    resample.interval = values.interval;
    resample.count = values.count;
    resample.dayAligned = averaging;
    resample.keepFirstPart = request.keepFirstPart;
    resample.newInterval = averaging ? request.averagingInterval : values.interval;
    resample.window = request.window;
    SampleArray out = ResampleSeries(resample);
    out.resize(size_t(std::max<int64_t>(resample.countOut, 0)));
    values.values = std::move(out);
    values.start = resample.firstTimeOut;
    // The interval changes only when averaging ran and the old interval was positive; otherwise
    // the resampled values keep the rebuilt interval.
    if (averaging && values.interval > 0) values.interval = request.averagingInterval;
    SetCount(values);
    InvertAndMeasure(values, channel);
}

void AverageByFactor(SeriesValues& values, ChannelSetup& channel, bool sum, int unitsSystem)
{
    RebuildValuesFromRaw(values, channel, unitsSystem);
    const int64_t n = channel.decimationFactor;
    if (n > 1) {
        const SampleArray& in = values.values;
        SampleArray out;
        out.reserve(in.size() / size_t(n) + 1);
        for (size_t first = 0; first < in.size(); first += size_t(n)) {
            const size_t last = std::min(in.size(), first + size_t(n));
            double total = 0.0;
            for (size_t i = first; i < last; ++i) total += in[i];
            // The last group may be short: 10 inputs with n 4 give groups of 4, 4 and 2, and the
            // last mean divides by 2.
            out.push_back(float(sum ? total : total / double(last - first)));
        }
        values.values = std::move(out);
        // Each output stands at the end of the n raw intervals it covers.
        values.interval = Clamp32(n * values.interval);
        values.start = Clamp32(int64_t(values.baseTime) + values.interval);
        SetCount(values);
    }
    InvertAndMeasure(values, channel);
}

void InvertAndMeasure(SeriesValues& values, const ChannelSetup& channel)
{
    if (channel.invertOn)
        for (float& v : values.values) v = -v;
    // An empty series keeps its previous minimum and maximum.
    if (values.values.empty()) return;
    const auto [minimum, maximum] = std::minmax_element(values.values.begin(), values.values.end());
    values.minimum = *minimum;
    values.maximum = *maximum;
}
