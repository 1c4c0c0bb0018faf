#pragma once
// The X axis of time and high-rate windows: a label (time, and a date or weekday row) at each
// X tick, tick marks and half-tick marks, and in 3D the lines back into the depth.
#include <cstdint>
#include <functional>
#include <string>

#include "graphs/window/items/XAxisFrame.h"

class CGraphDC;
class PlotState;

// The time and date texts of an X; returns the weekday or -1.
using XTextFormatter = std::function<int(int32_t x, std::string& timeText, std::string& dateText)>;

class TimeAxis {
public:
    // dateMode: 1 the dates under the times, 2 the weekdays, 0 neither. A date or weekday that
    // would meet the source name is left out. Returns where the texts were written.
    static AxisTextRects Draw(CGraphDC& dc, const PlotState& plot, const AxisLook& look, int dateMode,
                     const XTextFormatter& formatX, const std::function<std::string(int weekday)>& dayName);
};
