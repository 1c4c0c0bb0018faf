#include "shell/opening/DailyStatistics.h"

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

    for (int64_t d = 0; d < days; ++d) {
        const int64_t dayStart = firstDay + d * kSecondsPerDay;
        // The first sample whose interval begins at or after the day's start.
        int64_t i = -FloorDiv(-(dayStart - start), interval);
        Day day;
        if (i >= count || int64_t(start) + i * interval >= dayStart + kSecondsPerDay) i = count;
        day.minimum = day.maximum = i < count ? values[i] : 0.0f;
        for (; i < count; ++i) {
            const int64_t begins = int64_t(start) + i * interval;
            if (begins >= dayStart + kSecondsPerDay) break;
            ++day.samples;
            if (!IsTimeOfDayInWindow(int32_t(begins - dayStart), interval, window)) continue;
            const float v = values[i];
            if (v > day.maximum) {
                day.maximum = v;
                day.timeOfMaximum = begins - dayStart;
            } else if (v < day.minimum) {
                day.minimum = v;
                day.timeOfMinimum = begins - dayStart;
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
