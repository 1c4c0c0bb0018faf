/*
 * Draws the X axis of value windows on top of DrawXAxisFrame. Each label value is mapped linearly
 * from the value range onto the plot columns. The point's labels, or else the formatted value, go
 * on the first row, and a second-row label goes in only where ClearOfTitle allows. Tick marks and
 * the axis line are collected into one polyline drawn at the end. Without an active series or a
 * value X range, only the bare axis line is drawn.
 */
#include "graphs/window/items/ValueXAxis.h"

#include <QPoint>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/items/XAxisFrame.h"
#include "graphs/window/plot/XText.h"

AxisTextRects ValueXAxis::Draw(CGraphDC& dc, const PlotState& plot, const AxisLook& look,
                               const std::vector<double>& labelValues,
                               const std::function<std::string(float value)>& formatValue)
{
    AxisTextRects texts;
    const XAxisRows rows = DrawXAxisFrame(dc, plot, look, texts);
    const GraphLayout& l = plot.layout;
    const int dx = int(l.dx), dy = int(l.dy);
    const int row1 = rows.text1, row2 = rows.text2, y = rows.axis;
    const int right = l.plot.right;
    const CGraphSeries* activeSeries = plot.GetSeries(-1);
    double left, rightValue;
    if (!activeSeries || !plot.ValueXRange(left, rightValue)) {
        dc.DrawLine(l.plot.left, y, right, y, 1);
        return texts;
    }
    const SeriesValues& active = activeSeries->Values();
    // In a category window, a value without a point label gets no text at all, not a number.
    const bool categories = !active.pointLabels.empty();
    const double w = l.plot.Width();
    std::vector<QPoint> axis{{l.plot.left, y}};
    for (double value : labelValues) {
        // Example: with a range of 0..10 and a width of 400, value 2.5 lands 100 pixels right of
        // plot.left.
        const int x = l.plot.left + int((value - left) * w / (rightValue - left));
        std::string top, bottom;
        if (const auto* labels = PointLabelsAt(active, value)) {
            top = labels->first;
            bottom = labels->second;
        } else if (!categories) {
            top = formatValue(float(value));
        }
        if (!top.empty()) WriteAxisText(dc, x - dc.GetTextExtent(top).Width() / 2, row1, top, texts);
        const int bottomWidth = dc.GetTextExtent(bottom).Width(), bottomLeft = x - bottomWidth / 2;
        if (!bottom.empty() && rows.ClearOfTitle(bottomLeft, bottomLeft + bottomWidth))
            WriteAxisText(dc, bottomLeft, row2, bottom, texts);
        // Each mark goes down and back up to the axis, so one polyline carries both the line and
        // the marks. right + 1 is used because plot.right names the last column.
        if (x >= l.plot.left && x <= right + 1) axis.insert(axis.end(), {{x, y}, {x, y + look.charH / 8}, {x, y}});
        if (plot.Is3D() && x >= l.plot.left && x <= right) dc.DrawLine(x, y, x + dx, y - dy, 1);
    }
    axis.push_back({right + 1, y});
    dc.DrawPolygon(axis.data(), int(axis.size()), 1, false);
    return texts;
}
