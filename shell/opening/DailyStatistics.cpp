#include "shell/opening/DailyStatistics.h"

#include <algorithm>

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct Day {
    float minimum, maximum;
    int64_t timeOfMinimum = 0, timeOfMaximum = 0;
    double sum = 0.0;
    int64_t samples = 0;
};

}  // namespace

DailyStatistics ComputeDailyStatistics(int32_t start, int32_t interval, const float* values, int64_t count,
                                       uint8_t showSet, const DailyWindow& window)
{
    DailyStatistics out;
    if (interval <= 0 || count <= 0 || values == nullptr) return out;
    const int64_t firstDay = -FloorDiv(-int64_t(start), kSecondsPerDay) * kSecondsPerDay;
    const int64_t end = int64_t(start) + int64_t(interval) * count;
    const int64_t days = (end - firstDay) / kSecondsPerDay;
    if (days < 2) return out;

    auto wanted = [showSet](uint8_t bit) { return (showSet & bit) != 0; };
    std::vector<float>* arrays[] = {&out.minimum, &out.maximum, &out.mean,
                                    &out.timeOfMinimum, &out.timeOfMaximum, &out.total};
    const uint8_t bits[] = {kShowDailyMinimum, kShowDailyMaximum, kShowDailyMean,
                            kShowTimeOfMinimum, kShowTimeOfMaximum, kShowDailyTotal};
    for (int k = 0; k < 6; ++k)
        if (wanted(bits[k])) arrays[k]->reserve(size_t(days));

    const bool everySample = !window.on || window.start == window.end;
    for (int64_t d = 0; d < days; ++d) {
        const int64_t dayStart = firstDay + d * kSecondsPerDay;
        // The samples whose intervals begin within the day.
        const int64_t from = std::min(count, -FloorDiv(-(dayStart - start), interval));
        const int64_t to = std::min(count, -FloorDiv(-(dayStart + kSecondsPerDay - start), interval));
        Day day;
        day.samples = to - from;
        day.minimum = day.maximum = from < to ? values[from] : 0.0f;
        int64_t timeOfDay = int64_t(start) + from * interval - dayStart;
        for (int64_t i = from; i < to; ++i, timeOfDay += interval) {
            if (!everySample && !IsTimeOfDayInWindow(int32_t(timeOfDay), interval, window)) continue;
            const float v = values[i];
            if (v > day.maximum) {
                day.maximum = v;
                day.timeOfMaximum = timeOfDay;
            } else if (v < day.minimum) {
                day.minimum = v;
                day.timeOfMinimum = timeOfDay;
            }
            day.sum += v;
        }
        const float results[] = {day.minimum, day.maximum, day.samples ? float(day.sum / double(day.samples)) : 0.0f,
                                 float(day.timeOfMinimum), float(day.timeOfMaximum), float(day.sum)};
        for (int k = 0; k < 6; ++k)
            if (wanted(bits[k])) arrays[k]->push_back(results[k]);
    }
    out.days = days;
    out.start = int32_t(firstDay - kSecondsPerDay);
    return out;
}
