#pragma once
// Values of a channel built again from what it was loaded with: from the raw counts, or from
// the first values of a channel without them; then averaged to a longer interval, cut to a
// daily window or reduced by a factor, and inverted when the channel asks for it.
#include <cstdint>

#include "datastore/loading/Resampling.h"

struct ChannelSetup;
struct SeriesValues;

// Integer channels with raw counts: every raw count converted by the channel's scaling, at
// the raw interval. Other channels: their first values, stored from the values on the
// first call.
void RebuildValuesFromRaw(SeriesValues& values, ChannelSetup& channel, int unitsSystem);

struct ReprocessRequest {
    bool averagingOn = false;
    int32_t averagingInterval = 0;  // 0 or less counts as averaging off
    DailyWindow window;
    bool keepFirstPart = false;  // see ResampleRequest
};

// Rebuilds the values, records the averaging and window in the channel, averages (aligned
// to midnights) and applies the window, then inverts and measures the range.
void ReprocessValues(SeriesValues& values, ChannelSetup& channel, const ReprocessRequest& request, int unitsSystem);

// Rebuilds the values and reduces them by the channel's decimation factor n: each output is
// the mean (or the sum) of the next n inputs, fewer at the end, at n times the interval.
// Then inverts and measures.
void AverageByFactor(SeriesValues& values, ChannelSetup& channel, bool sum, int unitsSystem);

// Changes the sign of every value when the channel's invert switch is on, and sets maximum
// and minimum from the values.
void InvertAndMeasure(SeriesValues& values, const ChannelSetup& channel);
