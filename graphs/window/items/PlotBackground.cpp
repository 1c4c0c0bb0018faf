/*
 * Paints the plot background on the back plane, the plot shifted by the 3D depth, which outside 3D
 * is the plot itself; the painter calls Fill before the shading and grid and OutlineBackPlane
 * after the shading.
 */
#include "graphs/window/items/PlotBackground.h"

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// The plot shifted by the 3D depth; the plot itself when not 3D.
GraphRect BackPlane(const PlotState& plot)
{
    const GraphRect& front = plot.layout.plot;
    const int dx = int(plot.layout.dx), dy = int(plot.layout.dy);
    return {front.left + dx, front.top - dy, front.right + dx, front.bottom - dy};
}

}  // namespace

GraphRect PlotBackground::Area(const PlotState& plot) { return BackPlane(plot); }

void PlotBackground::Fill(CGraphDC& dc, const PlotState& plot, const GraphStyle& style, bool gradient,
                          const GraphRect& client)
{
    const GraphRect p = BackPlane(plot);
    if (plot.Is3D()) {
        dc.SetBrushColorIndex(15);
        dc.DrawRect(p.right + 1, p.top, client.right, p.bottom, 0, true);
    }
    if (!gradient) {
        dc.SetBrushColorIndex(style.plotBackgroundColour);
        dc.DrawRect(p.left, p.top, p.right, p.bottom, 0, true);
        return;
    }
    const QRgb top = GetTintColor(GetTintColor(style.plotBackgroundColour, 2), 2);
    const int n = p.Height() + 1;
    for (int i = 0; i < n; ++i) {
        // Each row moves every channel toward 255 by i / (n + 1); e.g. c = 100 and n = 101: row 0
        // keeps 100, row 100 gives 100 + 155 * 100 / 102 = 251, so the last row stops short of
        // white.
        auto channel = [&](int c) { return c + (255 - c) * i / (n + 1); };
        dc.SetBrushColor(qRgb(channel(qRed(top)), channel(qGreen(top)), channel(qBlue(top))));
        // One-pixel-high rectangles, one per row from top to bottom inclusive, which is why n is
        // the height plus one.
        dc.DrawRect(p.left, p.top + i, p.right, p.top + i, 0, true);
    }
}

void PlotBackground::OutlineBackPlane(CGraphDC& dc, const PlotState& plot, const GraphStyle& style)
{
    if (!plot.Is3D()) return;
    const GraphRect p = BackPlane(plot);
    dc.SetPenColorIndex(style.axisColour, 1);
    dc.DrawLine(p.left, p.top, p.right, p.top, 1);
    dc.DrawLine(p.right, p.top, p.right, p.bottom + 1, 1);
}
