/*
 * Splits a window's client area in two passes. LayoutRows takes the side panels, the legend strip
 * at the top and the X-axis band at the bottom, leaving the plot's rows. It leaves the plot's
 * columns as the whole remaining width. LayoutColumns must run next: it carves out the Y-axis
 * strip and the right margin, then takes the 3D depth off the plot. YTickCount reads the finished
 * plot height.
 */
#include "graphs/window/plot/GraphLayout.h"

#include <algorithm>

GraphLayout LayoutRows(const LayoutOptions& o)
{
    GraphLayout l;
    GraphRect c = o.client;
    l.inset = c;
    const auto& size = o.panelSizes;
    // The bottom and top panels are taken first, so they span the full width; the left and right
    // panels span only the height that is left.
    if (size[panelBottom] > 0) {
        l.panels[panelBottom] = {c.left, c.bottom - size[panelBottom], c.right, c.bottom};
        c.bottom -= size[panelBottom];
    }
    if (size[panelTop] > 0) {
        l.panels[panelTop] = {c.left, c.top, c.right, c.top + size[panelTop]};
        c.top += size[panelTop];
    }
    if (size[panelLeft] > 0) {
        l.panels[panelLeft] = {c.left, c.top, c.left + size[panelLeft], c.bottom};
        c.left += size[panelLeft];
    }
    if (size[panelRight] > 0) {
        l.panels[panelRight] = {c.right - size[panelRight], c.top, c.right, c.bottom};
        c.right -= size[panelRight];
    }
    l.legend = {c.left, c.top, c.right, c.top};
    l.legend.bottom += o.legendRows * (o.charH + 1);
    l.xAxis = {c.left, 0, c.right, c.bottom};
    // Two text rows high, plus a quarter character in 3D: with charH 14 and c.bottom 400, top is
    // 372, or 369 in 3D.
    l.xAxis.top = c.bottom - 2 * o.charH - (o.threeD ? o.charH / 4 : 0);
    l.plot.top = l.legend.bottom + 1;
    l.plot.bottom = l.xAxis.top - 1;
    // Keep the columns for LayoutColumns.
    l.plot.left = c.left;
    l.plot.right = c.right;
    return l;
}

int YLabelChars(int labelWidth, bool yTitles, bool secondAxisLabels)
{
    int u = labelWidth;
    // The titles take two more characters, or four when the second axis has labels.
    if (yTitles) u += secondAxisLabels ? 4 : 2;
    return u;
}

void LayoutColumns(GraphLayout& l, const LayoutOptions& o, int u, int k, bool lineDepth)
{
    const int left = l.plot.left, right = l.plot.right;
    // u characters plus half a character, and another half in 3D: with u 6 and charW 7 the strip
    // is 45 pixels wide, or 48 in 3D.
    l.yAxis = {left, l.plot.top, left + u * o.charW + o.charW / 2 + (o.threeD ? o.charW / 2 : 0), l.plot.bottom};
    l.plot.left = l.yAxis.right + 1;
    l.plot.right = right - (o.threeD ? 2 : 4) * o.charW;
    l.xTitleX = left + o.charW / 2;
    l.dx = l.dy = 0;
    if (o.threeD) {
        const float w = float(l.plot.Width()), h = float(l.plot.Height());
        const int gaps = lineDepth && k > 1 ? k - 1 : k;
        float dx = w * gaps * 0.025f, dy = h * gaps * 0.025f;
        // Beyond 8 series the depth is scaled by 10 / k but kept at least 3 pixels per gap: with w
        // 100 and k 20, dx = 50 * 0.5 = 25, below 3 * 19, so it becomes 57.
        if (k > 8) {
            dx *= 10.0f / k;
            dy *= 10.0f / k;
            if (dx / (k - 1) < 3) dx = 3.0f * k - 3;
            if (dy / (k - 1) < 3) dy = 3.0f * k - 3;
        }
        l.dx = dx;
        l.dy = dy;
    }
    // plot3D keeps the full rectangle; the front plot loses the depth on its right and top.
    l.plot3D = l.plot;
    l.plot.right -= int(l.dx);
    l.plot.top += int(l.dy);
}

int YTickCount(const GraphLayout& layout, int charH)
{
    if (charH <= 0) return 1;
    // Example: a height of 300 with charH 14 gives (300 - 56) / 28 = 8.
    return std::max(1, (layout.plot.Height() - 4 * charH) / (2 * charH));
}
