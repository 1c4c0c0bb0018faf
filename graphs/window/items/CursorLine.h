#pragma once
// The cursor line: a dotted vertical line at one column of the plot, XORed over the finished
// picture as the left edge of a focus rectangle clipped to the plot, so drawing it again at the
// same column takes it away. Where it stands is the plot state's cursor column.
#include "graphs/window/plot/GraphRect.h"

class CGraphDC;
class PlotState;

class CursorLine {
public:
    // The focus rectangle of a line at column x: from x past the plot's right edge, from above
    // the plot to below the client area.
    static GraphRect RectAt(const PlotState& plot, const GraphRect& client, int x);
    // Takes the line away from the cursor column, when one is shown; no line is shown after it.
    static void Erase(CGraphDC& dc, PlotState& plot, const GraphRect& client);
    // Takes the line away from the cursor column and draws it at x, which becomes the column.
    static void MoveTo(CGraphDC& dc, PlotState& plot, const GraphRect& client, int x);
};
