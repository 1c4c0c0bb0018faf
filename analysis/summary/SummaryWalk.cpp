/*
 * Summarises values period by period in one pass. SummarisePeriods takes whole groups of samples
 * and keeps a running minimum, maximum and sum. It closes a period at the group that reaches the
 * period's end or holds the last sample. ExpandSummary turns the periods back into a sample array.
 */
#include "analysis/summary/SummaryWalk.h"

#include "analysis/summary/SummaryPeriods.h"

std::vector<PeriodSummary> SummarisePeriods(const SummaryWalkInput& input)
{
    std::vector<PeriodSummary> periods;
    const int64_t n = int64_t(input.values.size());
    const int64_t g = input.groupSize;
    if (n == 0 || g < 1 || input.step < 1) return periods;

    int64_t end = FirstSummaryPeriodEnd(input.periodCode, input.firstGroupTime);
    PeriodSummary open;
    double sum = 0.0;
    const int64_t groups = n / g;
    for (int64_t k = 0; k < groups; ++k) {
        for (int64_t i = k * g; i < (k + 1) * g; ++i) {
            const float x = input.values[size_t(i)];
            if (open.samples == 0) {
                open.minimum = open.maximum = x;
                sum = x;
            } else {
                if (x < open.minimum) open.minimum = x;
                if (x > open.maximum) open.maximum = x;
                sum += x;
            }
            ++open.samples;
        }
        const int64_t time = input.firstGroupTime + k * input.step;
        const bool heldLastSample = (k + 1) * g == n;
        // With step 60 starting at 60 and an hour period, end is 3600. The groups at 60 to 3600
        // close the period with 60 samples, and end then moves to 7200.
        if (time < end && !heldLastSample) continue;
        open.mean = float(sum / double(open.samples));
        periods.push_back(open);
        open = PeriodSummary{};
        // The next group's period, past any period no group falls in.
        while (end < time + input.step) end = NextSummaryPeriodEnd(input.periodCode, end);
    }
    return periods;
}

SampleArray ExpandSummary(const std::vector<PeriodSummary>& periods, SummaryKind kind, int32_t divisor)
{
    SampleArray out;
    const int64_t d = divisor < 1 ? 1 : divisor;
    for (const PeriodSummary& period : periods) {
        const float v = kind == SummaryKind::minimum ? period.minimum
                        : kind == SummaryKind::maximum ? period.maximum
                                                       : period.mean;
        // Truncating division: a period of 130 samples with divisor 25 gives 5 values.
        out.insert(out.end(), size_t(period.samples / d), v);
    }
    return out;
}
