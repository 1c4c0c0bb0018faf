/*
 * Draws each time marker that is on and in view, placing it by its X value in the value modes or
 * by its time otherwise, in the style's limit-line pen. A call with backPlane true draws only each
 * marker's run along the 3D floor and back wall. A call with backPlane false draws the line, its
 * 3D continuation and the rotated label, and stores each label's rectangle in labelRects_ for
 * HitTest, which reads them after the front pass.
 */
#include "graphs/window/items/TimeMarkers.h"

#include <QPoint>
#include <algorithm>

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotState.h"

void TimeMarkers::Draw(CGraphDC& dc, const PlotState& plot, const SeriesValues& values, const GraphStyle& style,
                       const QFont& textFont, bool backPlane)
{
    const GraphRect& p = plot.layout.plot;
    const int dx = int(plot.layout.dx), dy = int(plot.layout.dy);
    const XMap map = plot.MapX();
    for (int i = 0; i < SeriesValues::kTimeMarkers; ++i) {
        const TimeMarker& marker = values.timeMarkers[size_t(i)];
        GraphRect& labelRect = labelRects_[size_t(i)];
        // The front pass empties the rectangle first, so a marker now off, out of view or
        // unlabelled cannot be hit; the back pass leaves the rectangles alone.
        if (!backPlane) labelRect = {};
        if (!marker.on) continue;
        int x;
        if (marker.atXValue) {
            double left, right;
            if (!plot.ValueXRange(left, right)) continue;
            // Linear map of the X range onto the plot: with a range of 0..100, p.left 50 and a
            // width of 200, an xValue of 25 lands at 100.
            const double at = p.left + (marker.xValue - left) * p.Width() / (right - left);
            // The negated test also drops a NaN column.
            if (!(at >= p.left && at <= p.right)) continue;
            x = int(at);
        } else {
            if (marker.time < plot.extent.visibleStart || marker.time > plot.extent.visibleEnd) continue;
            x = int(map.ColumnOf(marker.time));
        }
        dc.SetPenColorIndex(style.limitLineColour, 1, style.limitLinePenStyle);
        if (backPlane) {
            // From the front bottom along the floor to the back wall, then up the wall.
            const QPoint back[3] = {{x, p.bottom}, {x + dx, p.bottom - dy}, {x + dx, p.top - dy}};
            dc.DrawPolygon(back, 3, style.limitLinePenWidth, false);
            continue;
        }
        dc.DrawLine(x, p.bottom, x, p.top - 1, style.limitLinePenWidth);
        if (plot.Is3D()) dc.DrawLine(x, p.top, x + dx, p.top - dy, style.limitLinePenWidth);
        if (marker.label.empty()) continue;
        dc.SelectFont(textFont);
        const GraphRect extent = dc.GetTextExtent(marker.label);
        const int w = extent.Width(), h = extent.Height();
        // The label reads upward, so its on-screen width is the text height h; it stands a pixel
        // left or right of the line.
        const int left = marker.labelLeft ? x - 1 - h : x + 1;
        // The offset places the bottom of the upward-reading label below the plot top.
        const int bottom = std::clamp(p.top + marker.labelOffset, p.top + w, std::max(p.top + w, p.bottom));
        dc.SetPenColorIndex(style.limitLineColour, 1);
        dc.WriteRotatedText(left, bottom, marker.label);
        // The text covers left..left + h and bottom - w..bottom; the kept rectangle is one pixel
        // larger on each side.
        labelRect = {left - 1, bottom - w - 1, left + h + 1, bottom + 1};
    }
}

// Every marker is checked and a later match overwrites an earlier one. The edges are half-open,
// and a marker switched off since drawing is never hit.
int TimeMarkers::HitTest(const SeriesValues& values, int x, int y) const
{
    int hit = -1;
    for (int marker = 0; marker < SeriesValues::kTimeMarkers; ++marker) {
        const GraphRect& r = labelRects_[size_t(marker)];
        if (values.timeMarkers[size_t(marker)].on && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            hit = marker;
    }
    return hit;
}
