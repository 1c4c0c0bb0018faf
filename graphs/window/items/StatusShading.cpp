/*
 * Shades the active series' status runs: for each status bit, each run that touches the visible
 * time becomes one rectangle over the plot's full height, handed to the caller's fill. The
 * rectangles are shifted by the 3D depth offset so they stand at the back of the plot.
 */
#include "graphs/window/items/StatusShading.h"

#include <algorithm>
#include <cstdint>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

void StatusShading::Draw(const PlotState& plot, const Fill& fill)
{
    const CGraphSeries* active = plot.GetSeries(-1);
    const XExtent& extent = plot.extent;
    const int64_t span = int64_t(extent.visibleEnd) - extent.visibleStart;
    if (!active || span <= 0) return;
    const SeriesValues& values = active->Values();
    const GraphRect& p = plot.layout.plot;
    const int dx = int(plot.layout.dx), dy = int(plot.layout.dy);
    // Times map linearly onto the plot width and are clamped to its edges, so a run that starts
    // before the view begins at the left edge. For example, with visibleStart 100, a span of 50
    // and a width of 200, t = 125 maps to p.left + 100, plus dx.
    auto xOf = [&](int64_t t) {
        const double x = p.left + double(t - extent.visibleStart) * p.Width() / double(span);
        return int(std::clamp(x, double(p.left), double(p.right))) + dx;
    };
    for (int bit = 0; bit < SeriesValues::kRunLists; ++bit)
        for (const TimeRun& run : values.runs[size_t(bit)]) {
            // Both ends of the test are inclusive, so a run that ends exactly at the view's start
            // still gets a rectangle, clamped to one column at the left edge.
            if (run.end < extent.visibleStart || run.start > extent.visibleEnd) continue;
            fill(bit, xOf(run.start), p.top - dy, xOf(run.end), p.bottom - dy);
        }
}
