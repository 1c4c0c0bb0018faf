#pragma once
// The Y axes left of the plot: the active series' tick labels in its colour with the second
// series' labels under them, the axis titles when shown, the axis line with its tick marks,
// and in 3D the wall behind the plot.
#include <functional>

#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/items/XAxisFrame.h"

class CGraphDC;
class PlotState;
struct GraphStyle;

struct ValueAxesOptions {
    // Only the axis line and its marks, the labels left standing (a horizontal scroll).
    bool axisOnly = false;
    bool titles = false;
    bool secondLabels = true;
};

class ValueAxes {
public:
    // area: the labels' area, cleared first; toAxisValue(value, slot) gives a label's value. A
    // label stays inside the plot's height: none over the plot top, none of the second series
    // under the plot bottom, and none of the second series over another label. Returns where the
    // labels were written.
    static AxisTextRects Draw(CGraphDC& dc, const PlotState& plot, const AxisLook& look, const GraphStyle& style,
                     const GraphRect& area, const ValueAxesOptions& options,
                     const std::function<float(float value, int slot)>& toAxisValue);
};
