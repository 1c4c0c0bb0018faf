#pragma once
// Which samples of a series were observed. Loading fills a run of samples flagged missing or
// bad with a neighbour's value so that the line bridges it; such a sample is drawn but was
// never measured, so what counts or pairs observations leaves it out.
#include <cstdint>
#include <vector>

struct ChannelSetup;
struct SeriesValues;

// The raw sample behind shown sample i: scaled by the averaging (shown interval over raw
// interval) and the decimation factor, each at most raw count - 1. A raw count or raw
// interval of 0 leaves the index as it is.
int64_t MapToRawSampleIndex(const ChannelSetup& channel, int32_t shownInterval, int64_t index);

// False when the status of the raw sample behind shown sample i (clamped to the status array)
// says missing or flagged bad; true for a series without status.
bool IsObservedSample(const SeriesValues& values, const ChannelSetup& channel, int64_t index);

// For the samples first .. first + count - 1, 1 where observed and 0 where not; empty when
// the series has no status, every sample then being observed.
std::vector<uint8_t> ObservedSamples(const SeriesValues& values, const ChannelSetup& channel, int64_t first,
                                     int64_t count);
