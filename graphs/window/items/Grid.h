#pragma once
// The grid: a horizontal line at every Y tick row of the active axis above the plot bottom and
// a vertical line at every X tick (at the value labels in the value modes) strictly inside the
// plot, in the grid colour, pen style and width, on the back plane in 3D.
#include <vector>

class CGraphDC;
class PlotState;
struct GraphStyle;

class Grid {
public:
    // valueXLabels: the X values of the value axis' labels, for the value modes.
    static void Draw(CGraphDC& dc, const PlotState& plot, const GraphStyle& style,
                     const std::vector<double>& valueXLabels);
};
