/*
 * Paints the legend: clears its area in colour 15, then writes one row for each shown axis entry,
 * with a square box in the slot's colour, the one-based slot number and the slot's legend text.
 */
#include "graphs/window/items/Legend.h"

#include <algorithm>

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotState.h"

void Legend::Draw(CGraphDC& dc, const PlotState& plot, const QFont& font, int charW, int charH,
                  const std::function<std::string(int slot)>& textOf)
{
    const GraphRect& legend = plot.layout.legend;
    dc.SetPenColorIndex(15, 1);
    dc.SetBrushColorIndex(15);
    if (legend.bottom > legend.top) dc.DrawRect(plot.layout.inset.left, legend.top, legend.right, legend.bottom, 0, true);
    dc.SelectFont(font);
    // The box is two thirds of the character height, at least one pixel; e.g. charH 14 gives side
    // 9, centred in its row by (14 - 9) / 2 = 2.
    const int side = std::max(1, 2 * charH / 3);
    int row = 0;
    for (int entry = 0; entry < plot.AxisCount(); ++entry) {
        int slot;
        if (!plot.ShownEntry(entry, slot)) continue;
        // The row only advances for entries actually written, so entries that are not shown leave
        // no gap.
        const int top = legend.top + row * (charH + 1);
        const int boxTop = top + (charH - side) / 2;
        const int boxLeft = legend.left + charW;
        const int colour = plot.StyleOf(slot).colour;
        const int outline = plot.GetSeriesAxis(slot)->masked ? 8 : 0;
        dc.SetBrushColorIndex(colour);
        dc.SetPenColorIndex(outline, 1);
        dc.DrawRect(boxLeft, boxTop, boxLeft + side - 1, boxTop + side - 1, 1, true);
        const int boxRight = boxLeft + side;
        dc.WriteText(boxRight + charW, top, std::to_string(slot + 1), false);
        dc.SetPenColorIndex(colour, 1);
        dc.WriteText(boxRight + 4 * charW, top, textOf(slot), false);
        ++row;
    }
}
