/*
 * Converts between plot pixels, times and values, aligns zoom ranges to calendar steps and derives
 * both scroll bars. Times are worked in 64 bits with floor division and saturated to int32 at the
 * end. Each Make*Bar records a base, either a position and start or a bar maximum, from which the
 * matching scroll function turns a thumb position back into a visible range.
 */
#include "graphs/window/plot/ZoomMath.h"

#include <algorithm>
#include <cmath>

#include "graphs/series/SeriesValues.h"

namespace {

constexpr int64_t kDay = 86400;

// Rounds toward negative infinity, so times before 1970 fall in the right day: -1 over 86400 gives
// -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Civil date of a day count from 1970-01-01, and back.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d)
{
    // Counts from March 1 of year 0 so the leap day ends each year, in 400-year eras of 146097
    // days.
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t FirstOfMonth(int64_t t)
{
    int64_t y;
    int m, d;
    CivilFromDays(FloorDiv(t, kDay), y, m, d);
    return DaysFromCivil(y, m, 1) * kDay;
}

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

int32_t TimeAtX(int x, bool snap, const XView& v, const SeriesValues* active)
{
    const int64_t width = int64_t(v.plotRight) - v.plotLeft;
    int64_t t = v.visibleStart;
    if (width != 0) t += (int64_t(v.visibleEnd) - v.visibleStart) * (int64_t(x) - v.plotLeft) / width;
    if (snap && active && active->interval != 0)
        t = active->start + int64_t(active->interval) * ((t - active->start) / active->interval);
    return Clamp32(t);
}

double XOfTime(int64_t t, const XView& v)
{
    const int64_t span = int64_t(v.visibleEnd) - v.visibleStart;
    if (span == 0) return v.plotLeft;
    return v.plotLeft + double(t - v.visibleStart) * double(v.plotRight - v.plotLeft) / double(span);
}

float ValueAtY(int y, int plotTop, int plotBottom, float visibleMinimum, float visibleMaximum)
{
    const int height = plotBottom - plotTop;
    if (height == 0) return 0;
    // Top 0, bottom 100, range 0..50 and y 40 give 50 * 60 / 100 = 30.
    return float((double(visibleMaximum) - visibleMinimum) * (plotBottom - int16_t(y)) / height);
}

bool SampleAtTime(const SeriesValues& v, int32_t time, float& value, int& index)
{
    index = -1;
    if (v.interval <= 0 || time < v.start || time >= v.end) return false;
    const int64_t offset = int64_t(time) - v.start;
    int64_t i = offset / v.interval;
    // Rounds to the nearer sample: interval 60 and offset 100 leave remainder 40, above 30, so
    // index 2. index stays set when the bound check below fails.
    if (offset % v.interval > v.interval / 2) ++i;
    index = int(i);
    if (i >= v.count || i >= int64_t(v.values.size())) return false;
    value = v.values[size_t(i)];
    return true;
}

void AlignZoomRange(int32_t& x1, int32_t& x2, bool both)
{
    const int64_t span = int64_t(x2) - x1;
    static constexpr int64_t kSteps[] = {86400, 3600, 1800, 900, 300, 60, 30, 15, 5};
    int64_t step = 0;
    for (int64_t s : kSteps)
        if (span > s) {
            step = s;
            break;
        }
    if (step == 0) return;
    const int64_t origin = span > 2678400 ? FirstOfMonth(x1) : FloorDiv(x1, kDay) * kDay;
    x1 = Clamp32(origin + FloorDiv(int64_t(x1) - origin, step) * step);
    // The negated floor of the negated distance rounds x2 up: x1 91000, x2 98000 and origin 86400
    // give 90000 and 100800.
    if (both) x2 = Clamp32(origin + -FloorDiv(origin - int64_t(x2), step) * step);
}

void PeriodZoomRange(int period, int32_t dataEnd, int32_t& from, int32_t& to)
{
    const int64_t days = FloorDiv(dataEnd, kDay);
    const int64_t m = days * kDay;
    int64_t a = m, b = m;
    switch (period) {
    case periodLastDay: b = m - kDay; break;
    case periodLast7Days: b = m - 7 * kDay; break;
    case periodLast28Days: b = m - 28 * kDay; break;
    case periodLastWeek: {
        // Day 0 was a Thursday, so +4 makes 0 Sunday and a becomes the Sunday midnight on or
        // before dataEnd's day.
        const int64_t weekday = ((days + 4) % 7 + 7) % 7;
        a = m - weekday * kDay;
        b = a - 7 * kDay;
        break;
    }
    // Any other period shows the previous calendar month, January reaching back to December of the
    // year before.
    default: {
        int64_t y;
        int month, d;
        CivilFromDays(days, y, month, d);
        a = DaysFromCivil(y, month, 1) * kDay;
        b = month == 1 ? DaysFromCivil(y - 1, 12, 1) * kDay : DaysFromCivil(y, month - 1, 1) * kDay;
        break;
    }
    }
    from = Clamp32(b);
    to = Clamp32(a);
}

HorizontalBar MakeHorizontalBar(int32_t fullStart, int32_t fullEnd, int32_t visibleStart, int32_t visibleEnd,
                                int64_t step)
{
    HorizontalBar h;
    const int64_t full = int64_t(fullEnd) - fullStart;
    if (step <= 0 || full <= 0 || (visibleStart == fullStart && visibleEnd == fullEnd)) return h;
    const int64_t n = full / step;
    const int64_t visible = int64_t(visibleEnd) - visibleStart;
    const int64_t page = std::max<int64_t>(visible / step, 1);
    const int64_t minimum = page / 2;
    const int64_t maximum = n + 2 - page / 2 + page;
    const double centre = double(visible) / 2 + visibleStart - fullStart;
    // Full 0..86400 at step 3600 gives n 24; visible 36000..43200 gives page 2, minimum 1 and bar
    // maximum 26; the centre 39600 is 0.458 of the full span, so position 2 + trunc(10.54) = 12.
    const int64_t position = 2 + int64_t(std::trunc(centre / double(full) * double(n - 1)));
    h.bar.shown = true;
    h.bar.minimum = int(minimum);
    h.bar.maximum = int(std::max(minimum, maximum - page + 1));
    h.bar.pageStep = int(page);
    h.bar.value = int(std::clamp(position, minimum, std::max(minimum, maximum - page + 1)));
    h.basePosition = int(position);
    h.baseStart = visibleStart;
    return h;
}

int32_t HorizontalScrollStart(const HorizontalBar& bar, int q, int64_t step, int32_t fullStart, int32_t fullEnd,
                              int64_t visibleSpan)
{
    // Counts whole steps from the position the bar was built at: q 14 from base 12 and start 36000
    // gives 43200.
    int64_t start = bar.baseStart + (int64_t(q) - bar.basePosition) * step;
    start = std::min(start, int64_t(fullEnd) - visibleSpan);
    start = std::max(start, int64_t(fullStart));
    return Clamp32(start);
}

VerticalBar MakeVerticalBar(float fullMinimum, float fullMaximum, float visibleMinimum, float visibleMaximum,
                            float step)
{
    VerticalBar v;
    if (!(step > 0) || (visibleMinimum == fullMinimum && visibleMaximum == fullMaximum)) return v;
    const double pageSteps = std::trunc((double(visibleMaximum) - visibleMinimum) / step) + 1;
    const double maximumSteps = std::trunc((double(fullMaximum) - fullMinimum) / step) - pageSteps + 2;
    // Measured down from the maximum so the top shows the highest values: full 0..100, step 10 and
    // visible 20..50 give page 4, maximum 8 and position 6.
    const double positionSteps = maximumSteps - std::trunc((double(visibleMinimum) - fullMinimum) / step);
    if (!std::isfinite(pageSteps) || !std::isfinite(maximumSteps) || std::fabs(maximumSteps) > 1e8) return v;
    int page = int(pageSteps), maximum = int(maximumSteps), position = int(positionSteps);
    v.barMaximum = maximum;
    v.bar.shown = true;
    // Taken when the visible minimum lies less than a step above the full minimum, or below it.
    if (position > maximum - 1) {
        // A bar from 0 to 2 with a page of 1.
        v.bar.minimum = 0;
        v.bar.maximum = 2;
        v.bar.pageStep = 1;
        v.bar.value = 1;
        return v;
    }
    // The bar runs from 1 to maximum + page, so the thumb's top goes up to maximum + 1.
    v.bar.minimum = 1;
    v.bar.maximum = std::max(1, maximum + 1);
    v.bar.pageStep = std::max(page, 1);
    v.bar.value = std::clamp(position, v.bar.minimum, v.bar.maximum);
    return v;
}

float VerticalScrollMinimum(int barMaximum, int q, float step, float fullMinimum, float fullMaximum, float span)
{
    // The inverse of the position in MakeVerticalBar: bar maximum 8, q 6 and step 10 give 20.
    float minimum = fullMinimum + float(barMaximum - q) * step;
    if (minimum + span > fullMaximum) minimum = fullMaximum - span;
    return std::max(minimum, fullMinimum);
}
