#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graphs/series/SeriesValues.h"

// Gives a series the samples and timing of a channel read from a file: `samples` taken
// `interval` seconds apart, the first at `firstSample`.
inline void SetEvenSamples(SeriesValues& v, std::vector<float> samples, int32_t firstSample, int32_t interval)
{
    v.count = int32_t(samples.size());
    v.values = std::move(samples);
    v.interval = interval;
    v.start = firstSample;
    v.baseTime = firstSample - interval;
    v.end = firstSample + interval * v.count;
}
