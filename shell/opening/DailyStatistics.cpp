/*
 * ComputeDailyStatistics splits the samples into days by the start time of each sample's interval,
 * counting from the first midnight at or after start. Day bounds are computed once. Without a
 * daily window, each day's extremes come from BestIndex and its sums from SumSpansInEightLanes.
 * With a window, each day is walked sample by sample and samples outside the window are skipped.
 * Each wanted array gets one value per day; the other arrays stay empty.
 */
#include "shell/opening/DailyStatistics.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "shell/opening/LaneSum.h"

namespace {

// This rounds toward minus infinity, so FloorDiv(-7, 2) is -4 where plain division gives -3. The
// form -FloorDiv(-a, b) is therefore a/b rounded up.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The minimum and maximum have no default; each day seeds them from its first sample.
struct Day {
    float minimum, maximum;
    int64_t timeOfMinimum = 0, timeOfMaximum = 0;
    double sum = 0.0;
    int64_t samples = 0;
};

// The value from `from` to `to` that beats every one before it and the starting `extreme`,
// and its index: the first that holds it, as a walk keeping the best so far would find.
// -1 when nothing beats the starting value. Eight lanes keep the comparisons from waiting on
// each other.
template <class Beats>
int64_t BestIndex(const float* values, int64_t from, int64_t to, float& extreme, Beats beats)
{
    constexpr int kLanes = 8;
    float lane[kLanes];
    std::fill(lane, lane + kLanes, extreme);
    int64_t i = from;
    // Lane k keeps the best of every eighth sample starting at from + k. With from 0 and to 20,
    // the lanes cover 0–15 and the tail loop below covers 16–19.
    for (; i + kLanes <= to; i += kLanes)
        for (int k = 0; k < kLanes; ++k)
            if (beats(values[i + k], lane[k])) lane[k] = values[i + k];
    float best = extreme;
    for (float v : lane)
        if (beats(v, best)) best = v;
    for (; i < to; ++i)
        if (beats(values[i], best)) best = values[i];
    // When nothing beats the starting value, -1 is returned and extreme is left unchanged.
    if (!beats(best, extreme)) return -1;
    // The second pass returns the first index that holds the best value, so a tie gives the
    // earliest time.
    for (int64_t j = from; j < to; ++j) {
        if (values[j] == best) {
            extreme = values[j];
            return j;
        }
    }
    return -1;
}

}  // namespace

DailyStatistics ComputeDailyStatistics(int32_t start, int32_t interval, const float* values, int64_t count,
                                       uint8_t showSet, const DailyWindow& window)
{
    DailyStatistics out;
    if (interval <= 0 || count <= 0 || values == nullptr) return out;
    // This is the first whole day boundary at or after start: start 90000 gives 172800, and start
    // 86400 gives 86400.
    const int64_t firstDay = -FloorDiv(-int64_t(start), kSecondsPerDay) * kSecondsPerDay;
    const int64_t end = int64_t(start) + int64_t(interval) * count;
    // Counts the whole days from firstDay to the end of the last sample's interval, rounded down.
    // For example, start 0, interval 3600 and 60 samples give end 216000 and 2 days.
    const int64_t days = (end - firstDay) / kSecondsPerDay;
    if (days < 2) return out;

    auto wanted = [showSet](uint8_t bit) { return (showSet & bit) != 0; };
    SampleArray* arrays[] = {&out.minimum, &out.maximum, &out.mean,
                             &out.timeOfMinimum, &out.timeOfMaximum, &out.total};
    const uint8_t bits[] = {kShowDailyMinimum, kShowDailyMaximum, kShowDailyMean,
                            kShowTimeOfMinimum, kShowTimeOfMaximum, kShowDailyTotal};
    for (int k = 0; k < 6; ++k)
        if (wanted(bits[k])) arrays[k]->reserve(size_t(days));

    // A window that is off, or whose start equals its end, counts every sample.
    const bool everySample = !window.on || window.start == window.end;
    // Of every sample, only the figures asked for are worked out.
    const bool maximumWanted = wanted(kShowDailyMaximum) || wanted(kShowTimeOfMaximum);
    const bool minimumWanted = wanted(kShowDailyMinimum) || wanted(kShowTimeOfMinimum);
    const bool sumWanted = wanted(kShowDailyMean) || wanted(kShowDailyTotal);
    // Day d takes the samples from bounds[d] to bounds[d + 1]: those whose intervals begin within it.
    std::vector<int64_t> bounds(size_t(days) + 1);
    for (int64_t d = 0; d <= days; ++d)
        bounds[size_t(d)] = std::min(count, -FloorDiv(-(firstDay + d * kSecondsPerDay - start), interval));
    std::vector<double> sums;
    if (everySample && sumWanted) {
        sums.resize(size_t(days));
        // One pass over the bounds fills the sum of each day's span.
        SumSpansInEightLanes(values, bounds.data(), days, sums.data());
    }
    for (int64_t d = 0; d < days; ++d) {
        const int64_t dayStart = firstDay + d * kSecondsPerDay;
        const int64_t from = bounds[size_t(d)];
        const int64_t to = bounds[size_t(d) + 1];
        Day day;
        day.samples = to - from;
        // A day with no samples keeps 0 for both extremes.
        day.minimum = day.maximum = from < to ? values[from] : 0.0f;
        // This is the time within the day of the day's first sample; each later index adds one
        // interval.
        const int64_t firstTimeOfDay = int64_t(start) + from * interval - dayStart;
        if (everySample) {
            // A value above the maximum is never below the minimum, so the two run apart.
            if (maximumWanted) {
                const int64_t at = BestIndex(values, from, to, day.maximum, std::greater<float>());
                if (at >= 0) day.timeOfMaximum = firstTimeOfDay + (at - from) * interval;
            }
            if (minimumWanted) {
                const int64_t at = BestIndex(values, from, to, day.minimum, std::less<float>());
                if (at >= 0) day.timeOfMinimum = firstTimeOfDay + (at - from) * interval;
            }
            if (sumWanted) day.sum = sums[size_t(d)];
        } else {
            int64_t timeOfDay = firstTimeOfDay;
            for (int64_t i = from; i < to; ++i, timeOfDay += interval) {
                if (!IsTimeOfDayInWindow(int32_t(timeOfDay), interval, window)) continue;
                const float v = values[i];
                // Because of the else, a value that raises the maximum is not tested against the
                // minimum.
                if (v > day.maximum) {
                    day.maximum = v;
                    day.timeOfMaximum = timeOfDay;
                } else if (v < day.minimum) {
                    day.minimum = v;
                    day.timeOfMinimum = timeOfDay;
                }
                day.sum += v;
            }
        }
        // Times go out as float seconds within the day. A day with no samples has a mean of 0.
        const float results[] = {day.minimum, day.maximum, day.samples ? float(day.sum / double(day.samples)) : 0.0f,
                                 float(day.timeOfMinimum), float(day.timeOfMaximum), float(day.sum)};
        for (int k = 0; k < 6; ++k)
            if (wanted(bits[k])) arrays[k]->push_back(results[k]);
    }
    out.days = days;
    // The start is one day before firstDay. Since a series places value i at start + (i + 1) *
    // interval, day 0's value stands at firstDay.
    out.start = int32_t(firstDay - kSecondsPerDay);
    return out;
}
