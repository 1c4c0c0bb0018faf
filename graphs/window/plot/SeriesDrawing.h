#pragma once
// The arithmetic of series drawing: which samples a paint walks, runs of shown samples,
// the per-pixel-column reduction of dense data, bar widths and the 3D layers.
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphs/window/plot/SampleExtents.h"

struct SeriesValues;

// The samples a paint draws: first index and count, the X offset of the first sample from
// the plot's left edge and the pixels per sample.
struct SampleRange {
    int64_t first = -1;
    int64_t count = 0;
    double x0 = 0;
    double p = 0;
    int32_t rightTime = 0;  // the right paint time, extended by a pixel for dense data
    bool Empty() const { return first < 0 || count <= 0; }
};

// Below this many pixels per sample a series is drawn per pixel column.
constexpr double kDenseSpacing = 0.25;

SampleRange ComputeSampleRange(const SeriesValues& values, int32_t visibleStart, int32_t visibleEnd, int plotWidth,
                               int32_t leftTime, int32_t rightTime);

// The pixel column of sample k of a range, as every drawer places it.
inline int64_t ColumnOf(double x0, double p, int64_t k) { return int64_t(x0 + double(k) * p); }

// Calls onRun(first, count) for each maximal run of samples in [first, first + count) that
// shown(i) accepts.
template <class Shown, class OnRun>
void SplitRuns(int64_t first, int64_t count, Shown&& shown, OnRun&& onRun)
{
    int64_t runStart = -1;
    for (int64_t i = first; i < first + count; ++i) {
        if (shown(i)) {
            if (runStart < 0) runStart = i;
        } else if (runStart >= 0) {
            onRun(runStart, i - runStart);
            runStart = -1;
        }
    }
    if (runStart >= 0) onRun(runStart, first + count - runStart);
}

struct PixelColumn {
    int64_t x = 0;  // from the plot's left edge
    float first = 0;
    float minimum = 0;
    float maximum = 0;
    float last = 0;
};

// The index after the last sample of the column sample k lies in, at most end.
inline int64_t ColumnEnd(double x0, double p, int64_t k, int64_t end)
{
    const int64_t column = ColumnOf(x0, p, k);
    double estimate = std::ceil((double(column) + 1 - x0) / p);
    int64_t next = estimate > double(end) ? end : std::max<int64_t>(k + 1, int64_t(estimate));
    while (next > k + 1 && ColumnOf(x0, p, next - 1) > column) --next;
    while (next < end && ColumnOf(x0, p, next) <= column) ++next;
    return next;
}

// Reduces samples [begin, end) of values (sample k at column ColumnOf(x0, p, k - origin)) to
// pixel columns, calling column(PixelColumn) for each and split() where a sample that is
// not a finite number ends a run.
template <class OnColumn, class OnSplit>
void ReduceColumns(const ColumnSamples& values, int64_t origin, int64_t begin, int64_t end, double x0, double p,
                   OnColumn&& column, OnSplit&& split)
{
    int64_t k = begin;
    while (k < end) {
        const int64_t stop = origin + ColumnEnd(x0, p, k - origin, end - origin);
        const int64_t x = ColumnOf(x0, p, k - origin);
        const SampleExtent extent = values.Extent(k, stop);
        if (extent.finite) {
            column(PixelColumn{x, values[k], extent.minimum, extent.maximum, values[stop - 1]});
            k = stop;
            continue;
        }
        // A column with a hidden sample: its parts on either side go separately.
        while (k < stop) {
            if (!IsDrawable(values[k])) {
                split();
                while (k < stop && !IsDrawable(values[k])) ++k;
                continue;
            }
            PixelColumn part{x, values[k], values[k], values[k], values[k]};
            for (++k; k < stop && IsDrawable(values[k]); ++k) {
                part.minimum = std::min(part.minimum, values[k]);
                part.maximum = std::max(part.maximum, values[k]);
                part.last = values[k];
            }
            column(part);
        }
    }
}

// The polyline points of a dense run: four per pixel column (first, minimum, maximum and last
// sample; for a filled run a column of one sign takes its value farthest from zero four
// times) and one per sample for the last 20. Chunks of at most `limit` points go to
// sink(points); a chunk after the first starts with the last column of the one before, and a
// sample that is not a finite number ends the chunk without joining. Column x of sample k is
// left + ColumnOf(x0, p, k - origin).
template <class RowOf, class Sink>
void BuildDenseLine(const ColumnSamples& v, int64_t origin, int64_t first, int64_t count, double x0, double p, int left,
                    bool filled, size_t limit, RowOf&& rowOf, Sink&& sink)
{
    std::vector<QPoint> points;
    limit = std::max<size_t>(limit, 8);
    points.reserve(limit + 4);
    const int64_t end = first + count;
    const int64_t denseEnd = count >= 21 ? end - 20 : first;
    auto flush = [&] {
        if (points.size() >= 2) sink(points);
        points.clear();
    };
    auto column = [&](const PixelColumn& c) {
        const int x = left + int(c.x);
        if (filled && (c.minimum >= 0 || c.maximum < 0)) {
            const int y = rowOf(c.minimum >= 0 ? c.maximum : c.minimum);
            points.insert(points.end(), {{x, y}, {x, y}, {x, y}, {x, y}});
        } else {
            points.insert(points.end(), {{x, rowOf(c.first)}, {x, rowOf(c.minimum)}, {x, rowOf(c.maximum)}, {x, rowOf(c.last)}});
        }
        if (points.size() + 4 > limit) {
            const std::vector<QPoint> tail(points.end() - 4, points.end());
            flush();
            points = tail;
        }
    };
    ReduceColumns(v, origin, first, denseEnd, x0, p, column, flush);
    for (int64_t i = denseEnd; i < end; ++i) {
        if (!IsDrawable(v[i])) {
            flush();
            continue;
        }
        if (points.size() >= limit) {
            const QPoint last = points.back();
            flush();
            points.push_back(last);
        }
        points.push_back({left + int(ColumnOf(x0, p, i - origin)), rowOf(v[i])});
    }
    flush();
}

// Bar width for a sample spacing: the spacing, 5/6 of it with gaps, 4/6 with gaps in 3D.
int BarWidth(double p, int graphType);

// The 3D shift of a layer: u layers in front of it, ex and ey per layer.
struct LayerShift {
    int u = 0;
    int ex = 0;
    int ey = 0;
};
// lineStyles: the line styles divide the depth by K - 1, the ribbon and bars by K.
LayerShift ComputeLayerShift(int drawnSeries, int depth, float dx, float dy, bool lineStyles, bool threeD);
