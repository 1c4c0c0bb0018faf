#pragma once
// What both X axes (time and value) stand on: the area under the plot cleared, the active
// series' source name, the 3D floor, and the rows of the axis line and its two text rows.
#include <QFont>

#include "graphs/window/GraphRect.h"

class CGraphDC;
class PlotState;

// How axes are lettered: the client rectangle, the axis font with its character size, and
// the axis colour.
struct AxisLook {
    GraphRect client;
    const QFont& font;
    int charW = 7;
    int charH = 14;
    int colour = 0;
};

struct XAxisRows {
    int axis = 0;
    int text1 = 0;
    int text2 = 0;
};

// Leaves the pen in the axis colour and the axis font selected.
XAxisRows DrawXAxisFrame(CGraphDC& dc, const PlotState& plot, const AxisLook& look);
