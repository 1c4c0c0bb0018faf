/*
 * Prepares what a series is drawn from: which samples of the visible span to draw and the pixel of
 * the first, the least and greatest of a run of samples and whether all can be drawn, bar widths,
 * and the offsets of 3D layers.
 */
#include "graphs/window/SeriesDrawing.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/GraphWnd.h"

SampleRange ComputeSampleRange(const SeriesValues& v, int32_t visibleStart, int32_t visibleEnd, int plotWidth,
                               int32_t leftTime, int32_t rightTime)
{
    SampleRange range;
    const int64_t s = v.start, g = v.interval, n = std::min<int64_t>(v.count, int64_t(v.values.size()));
    const int64_t end = s + g * n;
    const int64_t span = int64_t(visibleEnd) - visibleStart;
    if (n < 2 || g <= 0 || span <= 0 || plotWidth <= 0 || end <= visibleStart || s >= visibleEnd) return range;
    int64_t h = 0;
    // h is the last sample before visibleStart: s 0, g 10, visibleStart 25 give (25 + 9) / 10 - 1
    // = 2, the sample at 20.
    if (s < visibleStart) h = (visibleStart - s + g - 1) / g - 1;
    // Through the first sample past visibleEnd: with h 2 and visibleEnd 95, (95 - 20) / 10 + 2 = 9
    // samples, 2 to 10.
    int64_t count = std::min((visibleEnd - g * h - s) / g + 2, n - h);
    // p is the pixel distance between samples; x0 the pixel of sample h, negative left of the
    // plot.
    const double p = double(plotWidth) / double(span) * double(g);
    double x0 = double(s + g * h - visibleStart) * plotWidth / double(span);
    int64_t first = h;
    int64_t right = rightTime;
    const int64_t timeOfFirst = s + g * h;
    // Skips samples before leftTime: first at 20, g 10, leftTime 55 give r = (55 - 10 - 20) / 10 =
    // 2, starting at the sample at 40.
    if (leftTime > timeOfFirst + g) {
        const int64_t r = (int64_t(leftTime) - g - timeOfFirst) / g;
        first += r;
        count -= r;
        x0 += double(r) * p;
        if (p < kDenseSpacing) {
            // Dense samples stretch the right end by one pixel's time, g / p.
            right += int64_t(double(g) / p);
            // Back to the start of the first sample's pixel column, never before sample 0.
            const int64_t u = std::min<int64_t>(int64_t((x0 - std::trunc(x0)) / p), first);
            first -= u;
            count += u;
            x0 -= double(u) * p;
        }
    }
    // Keeps one sample past right, within those held.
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

SampleExtent ScanSamples(const float* v, int64_t count)
{
    // count must be at least 1, as v[0] is read first.
    SampleExtent extent{v[0], v[0], true};
    int64_t i = 0;
#if defined(__SSE2__)
    // Four vectors a step, each with its own least and greatest so that no compare waits on
    // the one before. A NaN may pass through them unseen, so unordered compares of the
    // vectors note it; an infinity shows in them.
    __m128 lo0 = _mm_set1_ps(v[0]), lo1 = lo0, lo2 = lo0, lo3 = lo0;
    __m128 hi0 = lo0, hi1 = lo0, hi2 = lo0, hi3 = lo0, nan = _mm_setzero_ps();
    for (; i + 16 <= count; i += 16) {
        const __m128 a = _mm_loadu_ps(v + i), b = _mm_loadu_ps(v + i + 4);
        const __m128 c = _mm_loadu_ps(v + i + 8), d = _mm_loadu_ps(v + i + 12);
        lo0 = _mm_min_ps(lo0, a);
        lo1 = _mm_min_ps(lo1, b);
        lo2 = _mm_min_ps(lo2, c);
        lo3 = _mm_min_ps(lo3, d);
        hi0 = _mm_max_ps(hi0, a);
        hi1 = _mm_max_ps(hi1, b);
        hi2 = _mm_max_ps(hi2, c);
        hi3 = _mm_max_ps(hi3, d);
        nan = _mm_or_ps(nan, _mm_or_ps(_mm_cmpunord_ps(a, b), _mm_cmpunord_ps(c, d)));
    }
    for (; i + 4 <= count; i += 4) {
        const __m128 a = _mm_loadu_ps(v + i);
        lo0 = _mm_min_ps(lo0, a);
        hi0 = _mm_max_ps(hi0, a);
        nan = _mm_or_ps(nan, _mm_cmpunord_ps(a, a));
    }
    // Below four samples the vectors saw nothing and extent keeps v[0]; otherwise their lanes fold
    // into one least and greatest.
    if (i > 0) {
        alignas(16) float lo[4], hi[4];
        _mm_store_ps(lo, _mm_min_ps(_mm_min_ps(lo0, lo1), _mm_min_ps(lo2, lo3)));
        _mm_store_ps(hi, _mm_max_ps(_mm_max_ps(hi0, hi1), _mm_max_ps(hi2, hi3)));
        extent.minimum = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
        extent.maximum = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
        extent.finite = _mm_movemask_ps(nan) == 0 && IsDrawable(extent.minimum) && IsDrawable(extent.maximum);
    }
#endif
    for (; i < count; ++i) {
        extent.minimum = std::min(extent.minimum, v[i]);
        extent.maximum = std::max(extent.maximum, v[i]);
        extent.finite &= IsDrawable(v[i]);
    }
    return extent;
}

int BarWidth(double p, int graphType)
{
    // Example: p 12 gives 10 for bars with gaps, 8 for 3D bars with gaps, else 12.
    if (graphType == graphBarGaps) return int(p * 5 / 6);
    if (graphType == graph3DBarGaps) return int(p * 4 / 6);
    return int(p);
}

LayerShift ComputeLayerShift(int k, int depth, float dx, float dy, bool lineStyles, bool threeD)
{
    LayerShift shift;
    if (!threeD || k <= 0) return shift;
    shift.u = std::max(0, k - depth - 1);
    if (lineStyles) {
        // Example: dx 20 at k 3 gives 10 with line styles, 6 without; k 1 with line styles takes
        // dx whole, with no floor of 3.
        shift.ex = k == 1 ? int(dx) : std::max(3, int(dx / float(k - 1)));
        shift.ey = k == 1 ? int(dy) : std::max(3, int(dy / float(k - 1)));
    } else {
        shift.ex = std::max(3, int(dx / float(k)));
        shift.ey = std::max(3, int(dy / float(k)));
    }
    return shift;
}
