/*
 * Maps shown samples to raw samples and checks their status flags, so that filled-in samples can
 * be told apart from observed ones.
 */
#include "graphs/series/ObservedSamples.h"

#include <algorithm>

#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesValues.h"

int64_t MapToRawSampleIndex(const ChannelSetup& channel, int32_t shownInterval, int64_t index)
{
    if (channel.rawCount <= 0) return index;
    const int64_t last = int64_t(channel.rawCount) - 1;
    int64_t r = index;
    // Averaging is applied before decimation. Example: shown interval 900, raw interval 60 and
    // index 3 gives 45, and a decimation factor of 2 gives 90; each step is capped at rawCount -
    // 1.
    if (channel.averagingOn && channel.rawInterval > 0) r = std::min(r * shownInterval / channel.rawInterval, last);
    if (channel.decimationOn) r = std::min(r * channel.decimationFactor, last);
    return r;
}

bool IsObservedSample(const SeriesValues& values, const ChannelSetup& channel, int64_t index)
{
    if (!values.HasStatus()) return true;
    const int64_t r = std::clamp<int64_t>(MapToRawSampleIndex(channel, values.interval, index), 0,
                                          int64_t(values.status.size()) - 1);
    return (values.status[size_t(r)] & (statusMissing | statusFlaggedBad)) == 0;
}

std::vector<uint8_t> ObservedSamples(const SeriesValues& values, const ChannelSetup& channel, int64_t first,
                                     int64_t count)
{
    std::vector<uint8_t> observed;
    if (!values.HasStatus() || count <= 0) return observed;
    observed.resize(size_t(count));
    for (int64_t i = 0; i < count; ++i) observed[size_t(i)] = IsObservedSample(values, channel, first + i) ? 1 : 0;
    return observed;
}
