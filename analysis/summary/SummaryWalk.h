#pragma once
// The walk that summarises a series period by period: each period's minimum, maximum and
// mean, and how many samples it held.
#include <cstdint>
#include <span>
#include <vector>

#include "datastore/channels/SampleArray.h"

struct SummaryWalkInput {
    std::span<const float> values;
    int64_t firstGroupTime = 0;  // the time the first group of samples stands at
    int32_t step = 1;            // seconds from one group to the next
    int32_t groupSize = 1;       // samples a group holds: those of one second for high-rate data
    int periodCode = 0;
};

struct PeriodSummary {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float mean = 0.0f;
    int64_t samples = 0;
};

// Groups of samples fall into the clock periods (end - length, end] of their time. Only whole
// groups count; the period still open when the samples run out before a whole group is
// dropped. An empty input or a group size below 1 gives no period.
std::vector<PeriodSummary> SummarisePeriods(const SummaryWalkInput& input);

enum class SummaryKind { minimum, maximum, mean };
// The kind's value of each period, repeated for each of its samples divided by the divisor
// (the group size for results of one value a second, else 1).
SampleArray ExpandSummary(const std::vector<PeriodSummary>& periods, SummaryKind kind, int32_t divisor);
