#pragma once
// What both X axes (time and value) stand on: the area under the plot cleared, the active
// series' source name, the 3D floor, and the rows of the axis line and its two text rows.
#include <QFont>
#include <string>
#include <vector>

#include "graphs/window/plot/GraphRect.h"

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

// The rectangles of the texts an axis wrote, in the order written.
using AxisTextRects = std::vector<GraphRect>;

struct XAxisRows {
    int axis = 0;
    int text1 = 0;
    int text2 = 0;
    // Where the source name stands on the second row; empty when none was written.
    GraphRect title;
    int gap = 0;
    // False for a second-row text from left to right that would meet the source name or come
    // closer to it than half a character: such a label is left out, the title stays.
    bool ClearOfTitle(int left, int right) const
    {
        return title.Width() <= 0 || right + gap <= title.left || left >= title.right + gap;
    }
};

// Leaves the pen in the axis colour and the axis font selected; the title's rectangle goes
// into texts.
XAxisRows DrawXAxisFrame(CGraphDC& dc, const PlotState& plot, const AxisLook& look, AxisTextRects& texts);

// Writes the text with its top-left corner at x, y and notes where it stands.
void WriteAxisText(CGraphDC& dc, int x, int y, const std::string& text, AxisTextRects& texts);
