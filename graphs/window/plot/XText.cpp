/*
 * Formats X positions as text for labels and span readouts: seconds become times of day, high-rate
 * hundredths gain a fraction, and the value-X modes map positions through one step size to numbers
 * or point labels. ValueXStep underlies every value-mode conversion, and a formatter passed in by
 * the caller supplies dates and weekdays.
 */
#include "graphs/window/plot/XText.h"

#include <cmath>
#include <cstdio>

#include "datastore/time/DateText.h"
#include "graphs/series/SeriesValues.h"

namespace {

std::string TimeOfDay(int64_t seconds)
{
    // Wraps into one day, negatives too: -1 gives 23:59:59.
    const int64_t s = ((seconds % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
    return text;
}

std::string Hundredths(int64_t value)
{
    char text[8];
    // A value of -7 gives .93.
    std::snprintf(text, sizeof text, ".%02d", int(((value % 100) + 100) % 100));
    return text;
}

}  // namespace

double ValueXStep(const SeriesValues& values)
{
    const double range = double(values.xMaximum) - values.xMinimum;
    // X 0..100 over 11 plain samples has 10 gaps of 10; 10 labelled categories over the same range
    // also step 10.
    const int64_t steps = values.pointLabels.empty() ? int64_t(values.count) - 1 : int64_t(values.count);
    const double step = steps > 0 ? range / double(steps) : 0.0;
    return step != 0.0 && std::isfinite(step) ? step : 1.0;
}

double ValueXAt(const SeriesValues& values, double x) { return values.xMinimum + x * ValueXStep(values); }

double ValuePositionOf(const SeriesValues& values, double value)
{
    return (value - values.xMinimum) / ValueXStep(values);
}

const std::pair<std::string, std::string>* PointLabelsAt(const SeriesValues& values, double value)
{
    const double position = ValuePositionOf(values, value);
    // The negated test also rejects a NaN position.
    const double index = std::round(position);
    if (!(std::fabs(position - index) <= 0.5) || index < 0 || index >= double(values.count) ||
        index >= double(values.pointLabels.size()))
        return nullptr;
    return &values.pointLabels[size_t(index)];
}

int FormatXLabel(int xAxisMode, int32_t x, int32_t baseTime, const SeriesValues* active,
                 const DateTextFormatter& formatDate, std::string& timeText, std::string& dateText)
{
    if (x < 0 || !active) return -1;
    if (xAxisMode == 2 || xAxisMode == 3) {
        const double f = ValueXAt(*active, x);
        if (const auto* labels = PointLabelsAt(*active, f)) {
            timeText = labels->first;
            dateText = labels->second;
        } else {
            char text[64];
            std::snprintf(text, sizeof text, "%f", f);
            timeText = text;
            dateText.clear();
        }
        return -1;
    }
    int64_t t = x;
    if (xAxisMode == 1) {
        // Here x counts hundredths: baseTime 3600 and x 12345 give t 3723 and the text
        // 01:02:03.45.
        t = int64_t(x) / 100 + baseTime;
        timeText = TimeOfDay(t) + Hundredths(x);
    } else {
        timeText = TimeOfDay(t);
    }
    return formatDate ? formatDate(int32_t(t), dateText) : -1;
}

std::string FormatSpanText(int xAxisMode, const SeriesValues* values, int64_t samples)
{
    if (!values) return {};
    if (xAxisMode == 2 || xAxisMode == 3) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", ValueXStep(*values) * double(samples));
        return text;
    }
    const int64_t span = samples * int64_t(values->interval);
    // The first two characters, the hour digits, are dropped; a span of 500 hundredths gives
    // :00:05.00.
    if (xAxisMode == 1) return TimeOfDay(span / 100).substr(2) + Hundredths(span);
    return TimeOfDay(span);
}
