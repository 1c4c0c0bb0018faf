#pragma once
// The X axis of value windows (distributions, X-Y graphs): a label at each label value, the
// point labels of category windows, tick marks, and in 3D the lines back into the depth.
#include <functional>
#include <string>
#include <vector>

#include "graphs/window/items/XAxisFrame.h"

class CGraphDC;
class PlotState;

class ValueXAxis {
public:
    // labelValues: the X values labelled over the visible X range; formatValue: the text of an
    // X value in a window without point labels. A second label row's text that would meet the
    // source name is left out. Returns where the texts were written.
    static AxisTextRects Draw(CGraphDC& dc, const PlotState& plot, const AxisLook& look, const std::vector<double>& labelValues,
                     const std::function<std::string(float value)>& formatValue);
};
