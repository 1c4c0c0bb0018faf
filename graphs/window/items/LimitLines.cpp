/*
 * Draws the active series' limit lines and records each label's rectangle for HitTest; the painter
 * calls Draw for the 3D back plane before the series and again for the front after them, and only
 * the front pass resets and refills the rectangles.
 */
#include "graphs/window/items/LimitLines.h"

#include <QPoint>
#include <algorithm>
#include <cmath>

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotState.h"

void LimitLines::Draw(CGraphDC& dc, const PlotState& plot, const SeriesValues& values, const SeriesAxis& axis,
                      const GraphStyle& style, const QFont& textFont, bool backPlane)
{
    const GraphRect& p = plot.layout.plot;
    const int dx = int(plot.layout.dx), dy = int(plot.layout.dy);
    const YMap y = plot.MapY(axis);
    for (int i = 0; i < SeriesValues::kLimitLines; ++i) {
        const LimitLine& line = values.limitLines[size_t(i)];
        GraphRect& labelRect = labelRects_[size_t(i)];
        // Clearing first means a line that is now off, outside the plot or unlabelled leaves no
        // stale rectangle for hit tests.
        if (!backPlane) labelRect = {};
        if (!line.on || !std::isfinite(line.value)) continue;
        const int row = y.RowOf(line.value);
        if (row <= p.top || row >= p.bottom) continue;
        dc.SetPenColorIndex(style.limitLineColour, 1, style.limitLinePenStyle);
        if (backPlane) {
            // The back-plane run is an open three-point polyline: from the plot's left edge
            // diagonally into the depth, then along the back.
            const QPoint back[3] = {{p.left, row}, {p.left + dx, row - dy}, {p.right + dx, row - dy}};
            dc.DrawPolygon(back, 3, style.limitLinePenWidth, false);
            continue;
        }
        dc.DrawLine(p.left, row, p.right, row, style.limitLinePenWidth);
        if (plot.Is3D()) dc.DrawLine(p.right, row, p.right + dx, row - dy, style.limitLinePenWidth);
        if (line.label.empty()) continue;
        dc.SelectFont(textFont);
        const GraphRect extent = dc.GetTextExtent(line.label);
        // The label starts labelPosition pixels in from the left, clamped so it fits; e.g. plot
        // width 400, label width 60 and position 380 give x = left + 340.
        const int x = p.left + std::clamp(line.labelPosition, 0, std::max(0, p.Width() - extent.Width()));
        const int top = line.labelAbove ? row - extent.Height() : row;
        dc.SetPenColorIndex(style.limitLineColour, 1);
        dc.WriteText(x, top, line.label, false);
        labelRect = {x - 1, top - 1, x + extent.Width() + 1, top + extent.Height() + 1};
    }
}

int LimitLines::HitTest(const SeriesValues& values, int x, int y) const
{
    int hit = -1;
    for (int line = 0; line < SeriesValues::kLimitLines; ++line) {
        const GraphRect& r = labelRects_[size_t(line)];
        if (values.limitLines[size_t(line)].on && x >= r.left && x < r.right && y >= r.top && y < r.bottom) hit = line;
    }
    return hit;
}
