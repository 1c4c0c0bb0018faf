/*
 * TickColumns turns the X ticks into pixel columns, scaling each label value across the visible
 * value range in the value modes and stepping by pixels per tick otherwise; Draw adds the active
 * axis' tick rows and shifts every line by the 3D depth.
 */
#include "graphs/window/items/Grid.h"

#include <algorithm>
#include <cstdint>

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Caps the rows and columns drawn, so a very small tick step cannot run the loops on and on.
constexpr int kMaxLines = 1000;

std::vector<int> TickColumns(const PlotState& plot, const std::vector<double>& valueXLabels)
{
    const GraphRect& p = plot.layout.plot;
    std::vector<int> columns;
    if (plot.xAxisMode == xAxisValue || plot.xAxisMode == xAxisXY) {
        double left, right;
        if (plot.ValueXRange(left, right))
            for (double value : valueXLabels) columns.push_back(p.left + int((value - left) * p.Width() / (right - left)));
    } else if (plot.xTicks.step > 0) {
        // The column count is the visible span over the step; e.g. span 3600 and step 600 give n =
        // 6, seven columns for k = 0 to 6.
        const int64_t span = int64_t(plot.extent.visibleEnd) - plot.extent.visibleStart;
        const int64_t n = std::min<int64_t>(span / plot.xTicks.step, kMaxLines);
        for (int64_t k = 0; k <= n; ++k) columns.push_back(p.left + int(double(k) * plot.xTicks.pixelsPerTick));
    }
    return columns;
}

}  // namespace

void Grid::Draw(CGraphDC& dc, const PlotState& plot, const GraphStyle& style, const std::vector<double>& valueXLabels)
{
    const GraphRect& p = plot.layout.plot;
    const int dx = int(plot.layout.dx), dy = int(plot.layout.dy);
    dc.SetPenColorIndex(style.gridColour, 1, style.gridPenStyle);
    const SeriesAxis* axis = plot.GetSeriesAxis(-1);
    if (axis && axis->tickStep > 0 && axis->pixelsPerUnit > 0)
        for (int k = 0; k < kMaxLines; ++k) {
            const int row = axis->RowOf(axis->firstTick + float(k) * axis->tickStep);
            // The loop stops at the first tick row above the plot; rows at or below its bottom
            // draw nothing.
            if (row < p.top) break;
            if (row < p.bottom) dc.DrawLine(p.left + dx, row - dy, p.right + dx, row - dy, style.gridPenWidth);
        }
    for (int x : TickColumns(plot, valueXLabels))
        if (x > p.left && x < p.right) dc.DrawLine(x + dx, p.bottom - dy, x + dx, p.top - dy, style.gridPenWidth);
}
