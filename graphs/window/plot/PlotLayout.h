#pragma once
// Lays a plot out in its client rectangle: the legend, axis and plot rectangles, the Y ticks
// of the shown axes (the label width they need sets the plot's left edge), the X ticks and the
// scale of every axis. Works on the plot state alone.
#include "graphs/window/plot/GraphRect.h"

class ISeriesPresentation;
class PlotState;

struct PlotLayoutInput {
    GraphRect client;
    // The axis font's character size.
    int charW = 7;
    int charH = 14;
    bool axisTitles = false;
    bool secondAxisLabels = true;
};

// The whole layout; the cursor line is hidden, its column no longer meaning anything.
void LayOutPlot(PlotState& plot, const PlotLayoutInput& input, const ISeriesPresentation& presentation);
// After a scroll the rectangles stay: the ticks follow the visible range and the axes their
// new scale.
void RetickPlot(PlotState& plot);
