/*
 * Picks tick steps, label positions and label formats for graph axes. ComputeXTicks starts from a
 * mode's base step, doubles it while there are too many ticks, and refines it downward through a
 * ladder or the value rule when there are too few. ComputeYStep scales a span into 100..1000 and
 * picks a step of 1, 2 or 5 times a power of ten there; ValueXTickValues lays that step out as
 * multiples from an origin. TickLabelFormat builds the printf formats that FormatNumber applies,
 * and PadRange widens a flat or auto-scaled range.
 */
#include "graphs/window/plot/GraphTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The decimals a step's own digits may ask for; the steps the Y rule makes need at most three
// more than their first two digits.
constexpr int kMostStepDecimals = 12;

// Descending rungs; a step is refined only downward along them, and the last rung is where
// refining stops.
constexpr int64_t kTimeLadder[] = {10800, 3600, 1800, 900, 300, 60, 30, 15, 5};
constexpr int64_t kHighRateLadder[] = {1080000, 360000, 180000, 90000, 30000, 6000, 3000, 1500, 500, 100, 50, 10, 5};

template <size_t N>
int64_t RefineOnLadder(int64_t step, int64_t span, int64_t max, const int64_t (&ladder)[N])
{
    const int64_t top = ladder[0];
    for (;;) {
        if (step > top) {
            // Above the top rung the step is halved while the halved step still gives fewer than
            // max ticks.
            if (max > 2 * span / step) {
                step /= 2;
                continue;
            }
            return step;
        }
        // The last rung is left out of the search, so neither it nor an off-ladder step moves
        // further. Example: from 10800 with span 7200 and max 8, the step goes to 3600, then 1800,
        // and stops because 7200 / 900 is not below 8.
        const int64_t* rung = std::find(std::begin(ladder), std::end(ladder) - 1, step);
        if (rung != std::end(ladder) - 1) {
            if (max > span / rung[1]) {
                step = rung[1];
                continue;
            }
            return step;
        }
        // An off-ladder step is kept unless even the whole span is shorter than max, when the step
        // becomes 1.
        return span < max ? 1 : step;
    }
}

int64_t RefineValueStep(int64_t step)
{
    // d ends as the leading part of the step, 1..10, and p as its power of ten: 500 gives d 5 and
    // p 100, hence 200.
    int64_t d = step, p = 1;
    while (d > 10) {
        d /= 10;
        p *= 10;
    }
    if (d == 5 || d == 6 || d == 8 || d == 10) return 2 * p;
    if (d == 9) return 3 * p;
    return p;
}

}  // namespace

XTicks ComputeXTicks(int xAxisMode, int64_t span, int plotWidth, int charW)
{
    XTicks ticks;
    if (span <= 0 || plotWidth <= 0) return ticks;
    // One label per ten characters, at least one: a width of 700 with charW 7 gives 10.
    const int64_t max = std::max<int64_t>(1, charW > 0 ? plotWidth / (10 * charW) : 1);
    int64_t step = 86400;
    if (xAxisMode == 1) step = 8640000;
    // Modes 2 and 3 start from the whole span, one tick across.
    if (xAxisMode == 2 || xAxisMode == 3) step = span;
    if (span / step > max) {
        while (span / step > max) step *= 2;
    } else if (span / step < max / 2) {
        if (xAxisMode == 1)
            step = RefineOnLadder(step, span, max, kHighRateLadder);
        else if (xAxisMode == 2 || xAxisMode == 3)
            step = RefineValueStep(step);
        else
            step = RefineOnLadder(step, span, max, kTimeLadder);
    }
    ticks.step = step;
    // Pixels between ticks: a span of 7200 at step 1800 on 400 pixels gives 100.
    ticks.pixelsPerTick = double(plotWidth) / (double(span) / double(step));
    return ticks;
}

YStep ComputeYStep(double displaySpan, int n, bool withDoubling)
{
    YStep result;
    double d = std::fabs(displaySpan);
    // A zero, NaN or infinite span returns the default YStep.
    if (!(d > 0) || !std::isfinite(d)) return result;
    n = std::max(n, 1);
    double scale = 1;
    // scale records the factor that brought d into 100..1000: a span of 3.7 becomes 370 with scale
    // 100.
    while (d < 100) {
        d *= 10;
        scale *= 10;
    }
    while (d > 1000) {
        const double next = d * 0.1;
        if (next == d) {
            d = 1e38;
            break;
        }
        d = next;
        scale *= 0.1;
    }
    if (d > 1000) return result;
    // With doubling, d is raised to at least 500 and scale follows.
    if (withDoubling)
        while (d < 500) {
            d *= 2;
            scale *= 2;
        }
    const int32_t m = int16_t(int32_t(d));
    int32_t p = 1;
    while (p < m / n + 2) p *= 10;
    const int32_t q = m / p;
    int32_t step = p;
    if (5 * q < n && p > 1)
        step = p / 5;
    else if (2 * q < n && p > 1)
        step = p / 2;
    result.step = step;
    result.scale = scale;
    return result;
}

std::vector<double> ValueXTickValues(double left, double right, int maxLabels, double origin, double sampleStep,
                                     size_t most)
{
    std::vector<double> values;
    const YStep step = ComputeYStep(right - left, maxLabels, false);
    if (step.step == 0) return values;
    double tick = step.Value();
    // The tick is snapped to a whole multiple of the sample step, at least one.
    if (sampleStep > 0) tick = sampleStep * std::max(1.0, std::round(tick / sampleStep));
    // A label on the span's edge is kept whatever the rounding of the division.
    constexpr double kEdge = 1e-9;
    // The ticks are the multiples of tick from origin inside [left, right]: with origin 0, tick
    // 0.5 and a range of 0.2..3.7 they run from n 1 to 7, capped at most values.
    const double first = std::ceil((left - origin) / tick - kEdge);
    const double last = std::floor((right - origin) / tick + kEdge);
    for (double n = first; n <= last && values.size() < most; ++n) values.push_back(origin + n * tick);
    return values;
}

std::string FormatNumber(const std::string& format, double value)
{
    char text[64];
    // The format is one of "%.<n>f" or "%.<n>e" built by this program.
    const bool plain = format.size() >= 4 && format[0] == '%' && format[1] == '.' &&
                       (format.back() == 'f' || format.back() == 'e') &&
                       std::all_of(format.begin() + 2, format.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
    // Any other format falls back to "%f"; snprintf cuts the text at 63 characters.
    std::snprintf(text, sizeof text, plain ? format.c_str() : "%f", value);
    return text;
}

int TickLabelFormat(double step, double low, double high, bool activeSlot, int minWidth, int maxWidth,
                    std::string& format)
{
    double x = std::fabs(step);
    int decimals = 0;
    // The step is multiplied up until its first two digits stand before the point: 0.25 gives 25
    // with 2 decimals, 0.5 gives 50 with 2 decimals.
    while (x < 10 && x > 0 && decimals < 40) {
        x *= 10;
        ++decimals;
    }
    // A step of 12.5 or 6.25 has a digit more than the two taken so far: without it every
    // other label would name a neighbour of its tick ("137" for 137.5). Float noise in the
    // step is no digit.
    while (std::fabs(x - std::round(x)) > 1e-6 * x && decimals < kMostStepDecimals) {
        x *= 10;
        ++decimals;
    }
    // A small allowance keeps 0.3 * 100 from truncating to 29.
    if (int64_t(x + 1e-6) % 10 == 0 && decimals > 0) --decimals;
    // Labels of any slot but the active one get one extra decimal.
    if (!activeSlot) ++decimals;
    format = "%." + std::to_string(decimals) + "f";
    const size_t longer = std::max(FormatNumber(format, low).size(), FormatNumber(format, high).size());
    int w = std::max(int(longer) + 1, minWidth);
    // When the text is too wide, five or more decimals are cut by the excess, so 6 decimals at
    // width 12 with a limit of 10 become 4; fewer decimals switch to exponent form. The width is
    // capped at maxWidth either way.
    if (w > maxWidth) {
        if (decimals >= 5)
            format = "%." + std::to_string(std::max(0, decimals - (w - maxWidth))) + "f";
        else
            format = "%.4e";
        w = maxWidth;
    }
    return w;
}

void PadRange(float& minimum, float& maximum, bool autoScale, bool includeZero)
{
    float add = 1;
    // An empty range is widened by 1, 2, 4 and so on until the maximum moves: 5..5 becomes 4..6.
    // For a float too large for a step to change, the step only doubles, and the loop stops once
    // it is infinite.
    while (maximum == minimum) {
        const float wider = maximum + add;
        if (wider == maximum && minimum - add == minimum) {
            if (!std::isfinite(add)) break;
            add *= 2;
            continue;
        }
        maximum = wider;
        minimum -= add;
        add *= 2;
    }
    if (!autoScale) return;
    const bool wasNonNegative = minimum >= 0;
    // Auto-scaling adds 10% on each side but never takes a non-negative range below zero: 0..10
    // becomes 0..11.
    const float pad = (maximum - minimum) * 0.1f;
    maximum += pad;
    minimum -= pad;
    if (wasNonNegative && minimum < 0) minimum = 0;
    // With includeZero, a positive minimum drops to zero; without it, an all-negative range has
    // its maximum raised to zero.
    if (includeZero) {
        if (minimum > 0) minimum = 0;
    } else if (maximum < 0) {
        maximum = 0;
    }
}
