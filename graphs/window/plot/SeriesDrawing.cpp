/*
 * Works out which samples a paint walks, how wide bars are and how far each 3D layer shifts.
 * Drawers receive these as SampleRange, a bar width and LayerShift.
 */
#include "graphs/window/plot/SeriesDrawing.h"

#include <algorithm>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphType.h"

SampleRange ComputeSampleRange(const SeriesValues& v, int32_t visibleStart, int32_t visibleEnd, int plotWidth,
                               int32_t leftTime, int32_t rightTime)
{
    SampleRange range;
    const int64_t s = v.start, g = v.interval, n = std::min<int64_t>(v.count, int64_t(v.values.size()));
    const int64_t end = s + g * n;
    const int64_t span = int64_t(visibleEnd) - visibleStart;
    // The range is empty with fewer than two samples, a non-positive interval, span or width, or a
    // series lying wholly outside the visible times.
    if (n < 2 || g <= 0 || span <= 0 || plotWidth <= 0 || end <= visibleStart || s >= visibleEnd) return range;
    int64_t h = 0;
    // h is the last sample at or before visibleStart. Example: s 0, g 10 and visibleStart 25 give
    // h = (25 + 9) / 10 - 1 = 2, the sample at time 20.
    if (s < visibleStart) h = (visibleStart - s + g - 1) / g - 1;
    // The count runs through one sample past visibleEnd and is capped by the samples left.
    int64_t count = std::min((visibleEnd - g * h - s) / g + 2, n - h);
    const double p = double(plotWidth) / double(span) * double(g);
    double x0 = double(s + g * h - visibleStart) * plotWidth / double(span);
    int64_t first = h;
    int64_t right = rightTime;
    const int64_t timeOfFirst = s + g * h;
    // When the paint starts more than one interval after the first sample, whole intervals up to
    // leftTime - g are dropped and x0 moves right by their pixels.
    if (leftTime > timeOfFirst + g) {
        const int64_t r = (int64_t(leftTime) - g - timeOfFirst) / g;
        first += r;
        count -= r;
        x0 += double(r) * p;
        if (p < kDenseSpacing) {
            // Dense data extends the right time by g / p, one pixel's worth of time.
            right += int64_t(double(g) / p);
            // Back to the start of the first sample's pixel column, never before sample 0.
            const int64_t u = std::min<int64_t>(int64_t((x0 - std::trunc(x0)) / p), first);
            first -= u;
            count += u;
            x0 -= double(u) * p;
        }
    }
    // last is one sample past the right time, capped at the final sample.
    const int64_t last = std::min(n - 1, (right - s) / g + 1);
    count = std::min(count, last - first + 1);
    if (count <= 0) return range;
    range.first = first;
    range.count = count;
    range.x0 = x0;
    range.p = p;
    range.rightTime = int32_t(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX));
    return range;
}

int BarWidth(double p, int graphType)
{
    if (graphType == graphBarGaps) return int(p * 5 / 6);
    if (graphType == graph3DBarGaps) return int(p * 4 / 6);
    return int(p);
}

LayerShift ComputeLayerShift(int k, int depth, float dx, float dy, bool lineStyles, bool threeD)
{
    LayerShift shift;
    if (!threeD || k <= 0) return shift;
    // Without 3D, or with no layers, the shift stays zero.
    shift.u = std::max(0, k - depth - 1);
    if (lineStyles) {
        // Line styles spread the depth over k - 1 gaps, the others over k, with each step at least
        // 3 pixels. Example: dx 20 and k 3 give 10 for lines and 6 otherwise.
        shift.ex = k == 1 ? int(dx) : std::max(3, int(dx / float(k - 1)));
        shift.ey = k == 1 ? int(dy) : std::max(3, int(dy / float(k - 1)));
    } else {
        shift.ex = std::max(3, int(dx / float(k)));
        shift.ey = std::max(3, int(dy / float(k)));
    }
    return shift;
}
