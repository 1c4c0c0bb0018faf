// The series layer of CGraphWnd: each shown series in its own layer with its texts, and the
// active series' time markers and limit lines.
#include <functional>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/SeriesLayer.h"
#include "graphs/window/TextLayer.h"

namespace {

bool Meets(const GraphRect& a, const GraphRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void CGraphWnd::DrawSeriesLayer(CGraphDC& dc, const GraphRect& paintRect)
{
    // In 3D the whole plot is redrawn. In 2D only the paint rect is redrawn, and nothing when it
    // misses the plot.
    const GraphRect rect = plot_.Is3D() ? plot_.layout.plot : paintRect;
    if (Meets(rect, plot_.layout.plot)) {
        // In 3D the back-plane lines and markers go first, behind the series.
        if (plot_.Is3D()) DrawLinesAndMarkers(dc, true);
        {
            ClipScope clip(dc);
            const GraphRect& p3 = plot_.layout.plot3D;
            // Clips to the 3D plot, widened by one so its right and bottom edges are drawn. This
            // applies only on the backing image.
            if (!dc.UsesGivenDC()) dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
            // The time range covered by the rect. right + 1 takes in the last pixel column.
            const int32_t left = TimeAtX(rect.left, false), right = TimeAtX(rect.right + 1, false);
            int depth = 0;
            // Entries run from last to 0, so entry 0 is drawn last and on top. Each series takes
            // the next depth, and its texts use the depth it just took.
            for (int entry = plot_.ShownCount() - 1; entry >= 0; --entry) {
                int slot;
                if (!ShownEntry(entry, slot) || plot_.Axis(slot)->masked) continue;
                DrawSeries(slot, plot_.drawnSeries, depth, left, right);
                if (texts_.Shown()) DrawTexts(dc, slot, depth - 1);
            }
            // Front lines and markers are drawn over the series, still inside the clip.
            DrawLinesAndMarkers(dc, false);
        }
        plot_.HideCursorLine();
    }
}

void CGraphWnd::DrawLinesAndMarkers(CGraphDC& dc, bool backPlane)
{
    const SeriesValues* values = GetSeriesValues(-1);
    if (!values) return;
    timeMarkers_.Draw(dc, plot_, *values, style_, fonts_.Text(), backPlane);
    if (const SeriesAxis* axis = GetSeriesAxis(-1)) limitLines_.Draw(dc, plot_, *values, *axis, style_, fonts_.Text(), backPlane);
}

SeriesPen CGraphWnd::PenOf(int slot) const
{
    const SlotStyle& own = plot_.StyleOf(slot);
    SeriesPen pen{own.colour, own.penStyle, own.penWidth, own.penStyle};
    // The active override is applied first, so a slot that is also second in the order ends with
    // the second override's style and width.
    if (style_.activeOverrideOn && slot == GetActiveSlot()) pen.style = style_.activePenStyle, pen.width = style_.activePenWidth;
    if (style_.secondOverrideOn && plot_.Order().size() > 1 && slot == plot_.Order()[1])
        pen.style = style_.secondPenStyle, pen.width = style_.secondPenWidth;
    return pen;
}

void CGraphWnd::DrawSeries(int slot, int drawnSeries, int& depth, int32_t leftTime, int32_t rightTime)
{
    // depth advances even when the series is not drawn.
    const int d = depth++;
    const SeriesValues* values = GetSeriesValues(slot);
    if (!values || !surface_) return;
    const GraphLayout& l = plot_.layout;
    const LayerPlace place{drawnSeries, d, l.plot, l.plot3D, l.dx, l.dy, plot_.Is3D()};
    std::function<bool(int)> shown;
    // A point filter is set only when points are hidden. XY mode also passes the value-X range.
    if (HidesPoints()) shown = [this, values, slot](int i) { return IsPointShown(*values, slot, i); };
    XYRange xy;
    if (plot_.xAxisMode == xAxisXY) xy.valid = plot_.ValueXRange(xy.left, xy.right);
    const SeriesLayer layer(*values, plot_.GraphType(), plot_.xAxisMode, PenOf(slot), place, options_.PointsPerChunk(),
                            std::move(shown), xy);
    layer.Draw(*surface_, plot_.MapX(), plot_.MapY(*plot_.Axis(slot)), leftTime, rightTime);
}

void CGraphWnd::DrawTexts(CGraphDC& dc, int slot, int depth)
{
    SeriesValues* values = GetSeriesValues(slot);
    const SeriesAxis* axis = GetSeriesAxis(slot);
    if (!values || !axis) return;
    // The text rectangles drawn are stored per slot for later hit tests.
    texts_.SetTextRects(slot, TextLayer::Draw(dc, plot_, *values, *axis, plot_.StyleOf(slot).colour, fonts_.Text(), depth,
                                              slot == GetActiveSlot()));
}
