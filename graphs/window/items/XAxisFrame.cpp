/*
 * WriteAxisText writes a text and records its rectangle. DrawXAxisFrame prepares what both X axes
 * share: it clears the area under the plot, works out the axis row and the two text rows, writes
 * the source name on the second row into rows.title, and fills the 3D floor. Axis labels must be
 * written after it, so that ClearOfTitle can keep them off the name.
 */
#include "graphs/window/items/XAxisFrame.h"

#include <QPoint>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotState.h"

void WriteAxisText(CGraphDC& dc, int x, int y, const std::string& text, AxisTextRects& texts)
{
    const GraphRect extent = dc.GetTextExtent(text);
    dc.WriteText(x, y, text, false);
    // The rectangle is half-open: from the top-left corner out to the text's extent.
    texts.push_back({x, y, x + extent.Width(), y + extent.Height()});
}

XAxisRows DrawXAxisFrame(CGraphDC& dc, const PlotState& plot, const AxisLook& look, AxisTextRects& texts)
{
    const GraphLayout& l = plot.layout;
    const int dx = int(l.dx), dy = int(l.dy);
    dc.SetPenColorIndex(15, 1);
    dc.SetBrushColorIndex(15);
    // The clear starts dy above the plot bottom, so the 3D floor's back edge is repainted too.
    dc.DrawRect(look.client.left, l.plot.bottom - dy, look.client.right, look.client.bottom, 0, true);
    dc.SelectFont(look.font);
    dc.SetPenColorIndex(look.colour, 1);
    XAxisRows rows;
    // In 3D the text rows drop a quarter character, matching the extra room LayoutRows reserves
    // below the floor.
    rows.text1 = l.xAxis.top + 2 + (plot.Is3D() ? look.charH / 4 : 0);
    rows.text2 = rows.text1 + look.charH;
    rows.gap = look.charW / 2;
    if (const CGraphSeries* active = plot.GetSeries(-1); active && !active->Values().sourceName.empty()) {
        WriteAxisText(dc, l.xTitleX, rows.text2, active->Values().sourceName, texts);
        rows.title = texts.back();
    }
    rows.axis = l.xAxis.top;
    const int y = rows.axis, right = l.plot.right;
    if (plot.Is3D()) {
        dc.SetBrushColor(qRgb(245, 245, 245));
        const QPoint floor[4] = {{l.plot.left, y}, {right, y}, {right + dx, y - dy}, {l.plot.left + dx, y - dy}};
        dc.DrawPolygon(floor, 4, 1, true);
    }
    return rows;
}
