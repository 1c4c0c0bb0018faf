#pragma once
// Where the legend, axes and plot of a graph window go. Plot, axis and legend rectangles
// name their last column and row; the plot is plot.right - plot.left pixels wide.
#include <array>

#include "graphs/window/plot/GraphRect.h"

enum SidePanel : int { panelBottom = 0, panelTop = 1, panelLeft = 2, panelRight = 3 };

struct LayoutOptions {
    GraphRect client;          // 0, 0, width, height
    int charW = 7;
    int charH = 14;
    std::array<int, 4> panelSizes{};  // bottom, top, left, right
    int legendRows = 0;        // axis-count entries that hold a series
    bool threeD = false;
};

struct GraphLayout {
    GraphRect inset;
    GraphRect legend;
    GraphRect xAxis;
    GraphRect yAxis;
    GraphRect plot;
    GraphRect plot3D;          // the plot before the 3D depth is taken off
    std::array<GraphRect, 4> panels{};
    float dx = 0;
    float dy = 0;
    int xTitleX = 0;
};

// The vertical parts: inset client, side panels, legend, X-axis area and the plot's rows.
GraphLayout LayoutRows(const LayoutOptions& options);

// The Y label width in characters, u, as the Y axis uses it: labels plus the titles.
int YLabelChars(int labelWidth, bool yTitles, bool secondAxisLabels);

// The horizontal parts for a Y label width of u characters, then the 3D depth for K drawn
// series (lineDepth: types 9 and 10 use K - 1 gaps).
void LayoutColumns(GraphLayout& layout, const LayoutOptions& options, int u, int drawnSeries, bool lineDepth);

// The plot rows of a Y tick count: (plot height - 4 charH) / (2 charH), at least 1.
int YTickCount(const GraphLayout& layout, int charH);
