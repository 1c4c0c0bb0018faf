/*
 * Draws the time axis under the plot. It draws the frame rows, and up to kMaxLabels + 1 ticks,
 * each with a time label and an optional date or day-name line beneath. Ticks and half ticks are
 * collected into one polyline that is drawn at the end. In 3D, depth lines run back from each tick
 * and a base line runs along the front and up to the back corner.
 */
#include "graphs/window/items/TimeAxis.h"

#include <QPoint>
#include <algorithm>
#include <vector>

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/items/XAxisFrame.h"

namespace {

constexpr int kMaxLabels = 1000;

}  // namespace

AxisTextRects TimeAxis::Draw(CGraphDC& dc, const PlotState& plot, const AxisLook& look, int dateMode,
                             const XTextFormatter& formatX, const std::function<std::string(int weekday)>& dayName)
{
    AxisTextRects texts;
    const XAxisRows rows = DrawXAxisFrame(dc, plot, look, texts);
    const GraphLayout& l = plot.layout;
    const int dx = int(l.dx), dy = int(l.dy);
    const int row1 = rows.text1, row2 = rows.text2, y = rows.axis;
    const int right = l.plot.right;
    // Without a positive tick step only the bare axis line is drawn, with no labels.
    if (plot.xTicks.step <= 0) {
        dc.DrawLine(l.plot.left, y, right, y, 1);
        return texts;
    }
    const int64_t span = int64_t(plot.extent.visibleEnd) - plot.extent.visibleStart;
    // There are labels + 1 ticks, since k runs up to labels. For example, a span of 3600 with a
    // step of 600 gives ticks at k = 0 .. 6.
    const int64_t labels = std::min<int64_t>(span / plot.xTicks.step, kMaxLabels);
    std::string time, date;
    // The first label sets the half widths that centre the texts. Mode 2 measures the day name of
    // weekday 0 instead of the date.
    formatX(plot.extent.visibleStart, time, date);
    const int halfTime = dc.GetTextExtent(time).Width() / 2;
    const int halfDate = dc.GetTextExtent(dateMode == 2 ? dayName(0) : date).Width() / 2;
    std::vector<QPoint> axis{{l.plot.left, y}};
    const int tickMark = look.charH / 8, halfMark = look.charH / 4;
    for (int64_t k = 0; k <= labels; ++k) {
        const int x = l.plot.left + int(double(k) * plot.xTicks.pixelsPerTick);
        const int64_t at = int64_t(plot.extent.visibleStart) + k * plot.xTicks.step;
        // formatX fills the time and date texts for this tick and returns its weekday. A negative
        // weekday means there is no day name to show.
        const int weekday = formatX(int32_t(at), time, date);
        // A label at the plot's right end may run wider than the room beside it: it ends at the
        // client's edge instead of being cut there. Its own width counts, which may be wider
        // than the first label's (a longer day name, an odd width halved).
        const auto textLeft = [&](int half, const std::string& text) {
            return std::min(x - half, look.client.right - dc.GetTextExtent(text).Width());
        };
        WriteAxisText(dc, textLeft(halfTime, time), row1, time, texts);
        // Mode 1 shows the date, mode 2 the day name, and any other mode nothing. The second line
        // is written only where it clears the axis title.
        const std::string second = dateMode == 1 ? date : dateMode == 2 && weekday >= 0 ? dayName(weekday) : "";
        const int secondLeft = textLeft(halfDate, second);
        if (!second.empty() && rows.ClearOfTitle(secondLeft, secondLeft + dc.GetTextExtent(second).Width()))
            WriteAxisText(dc, secondLeft, row2, second, texts);
        // Each tick is an out-and-back detour from the axis row, so one polyline draws the axis
        // with all its marks. Half ticks are longer and sit midway between ticks. Marks past right
        // + 1 are left out.
        if (x <= right + 1) axis.insert(axis.end(), {{x, y}, {x, y + tickMark}, {x, y}});
        const int half = l.plot.left + int((double(k) + 0.5) * plot.xTicks.pixelsPerTick);
        if (half <= right + 1) axis.insert(axis.end(), {{half, y}, {half, y + halfMark}, {half, y}});
        if (plot.Is3D()) {
            if (x <= right) dc.DrawLine(x, y, x + dx, y - dy, 1);
            if (half <= right) dc.DrawLine(half, y, half + dx, y - dy, 1);
        }
    }
    // The polyline ends one pixel past the plot's right edge.
    axis.push_back({right + 1, y});
    dc.DrawPolygon(axis.data(), int(axis.size()), 1, false);
    if (plot.Is3D()) {
        // The 3D base line sits a quarter character below the axis, running from half a character
        // left of the plot to its right edge, then back by dy to the 3D rectangle's right.
        const int base = y + look.charH / 4;
        dc.DrawLine(l.plot.left - look.charW / 2, base, right, base, 1);
        dc.DrawLine(right, base, l.plot3D.right, base - dy, 1);
    }
    return texts;
}
