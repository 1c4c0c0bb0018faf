/*
 * Draws, moves and erases the XOR cursor line, clipped to the plot, and keeps the plot state's
 * cursor column and shown flag matching what is on screen.
 */
#include "graphs/window/items/CursorLine.h"

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotState.h"

GraphRect CursorLine::RectAt(const PlotState& plot, const GraphRect& client, int x)
{
    return {x, plot.layout.plot.top - 1, plot.layout.plot.right + 1, client.bottom + 1};
}

void CursorLine::Erase(CGraphDC& dc, PlotState& plot, const GraphRect& client)
{
    if (plot.CursorLineShown()) {
        ClipScope clip(dc);
        dc.SetClipRect(plot.layout.plot);
        const GraphRect line = RectAt(plot, client, plot.cursorX);
        dc.DrawFocusRects(&line, nullptr);
    }
    plot.HideCursorLine();
}

void CursorLine::MoveTo(CGraphDC& dc, PlotState& plot, const GraphRect& client, int x)
{
    ClipScope clip(dc);
    dc.SetClipRect(plot.layout.plot);
    const GraphRect line = RectAt(plot, client, x);
    const GraphRect old = RectAt(plot, client, plot.cursorX);
    // One call XORs both rectangles: the old one is drawn again, and so removed, only when a line
    // is shown.
    dc.DrawFocusRects(&line, plot.CursorLineShown() ? &old : nullptr);
    plot.cursorX = x;
}
