/*
 * Draws a series' annotations in its 3D layer under a clip set for that layer, and restores the
 * caller's clip box at the end. Each text is anchored at its text time and at its value, which is
 * kept inside the axis margin. An optional marker polyline joins the text to the sample at its
 * sample time. A hit rectangle is recorded in the returned vector at the annotation's index.
 */
#include "graphs/window/items/TextLayer.h"

#include <QPoint>
#include <cmath>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesDrawing.h"
#include "graphs/window/plot/TextPlacement.h"

namespace {

const GraphRect kNotShown{-1, -1, -1, -1};

}  // namespace

std::vector<GraphRect> TextLayer::Draw(CGraphDC& dc, const PlotState& plot, SeriesValues& values,
                                       const SeriesAxis& axis, int slotColour, const QFont& font, int depth,
                                       bool active)
{
    // The vector starts with one "not shown" rectangle per annotation, so its indices match the
    // annotations even for texts that are skipped.
    std::vector<GraphRect> rects(values.annotations.size(), kNotShown);
    if (values.annotations.empty()) return rects;
    const GraphLayout& l = plot.layout;
    const LayerShift shift = ComputeLayerShift(plot.drawnSeries, depth, l.dx, l.dy, true, plot.Is3D());
    // The layer shift moves right by u * ex and up by u * ey.
    const int sx = shift.u * shift.ex, sy = -shift.u * shift.ey;
    const GraphRect savedClip = dc.GetClipBox();
    if (plot.Is3D())
        dc.SetClipRect({l.plot.left + sx, l.plot3D.top + (depth + 1) * shift.ey, l.plot.right + sx, l.plot.bottom + sy + 1});
    const XMap x = plot.MapX();
    const YMap y = plot.MapY(axis);
    auto inView = [&](int32_t t) { return t >= plot.extent.visibleStart && t <= plot.extent.visibleEnd; };

    for (size_t i = 0; i < values.annotations.size(); ++i) {
        TextAnnotation& node = values.annotations[i];
        // A text shows when either its sample time or its text time is in view, so a label can
        // stay visible while its sample is scrolled off.
        if (node.text.empty() || !(inView(node.sampleTime) || inView(node.textTime))) continue;
        const bool vertical = node.vertical != 0;
        dc.SelectFont(font);
        const GraphRect extent = dc.GetTextExtent(node.text);
        const int w = extent.Width(), h = extent.Height();
        const int colour = node.colourIndex >= 0 ? node.colourIndex : slotColour;

        // The clamped value is written back into the annotation, which is why the values are taken
        // by non-const reference.
        node.value = KeepInsideMargin(node.value, axis.fullMinimum, axis.fullMaximum);
        const int anchorX = int(x.ColumnOf(node.textTime)) + sx;
        const int row = y.RowOf(node.value) + sy;
        rects[i] = TextHitRect(anchorX, row, w, h, vertical);

        if (node.marker) {
            const int markerX = int(x.ColumnOf(node.sampleTime)) + sx;
            int markerY = row;
            if (values.interval > 0) {
                // The sample index is the offset from the series start divided by the interval.
                // For example, with start 1000, interval 10 and a sample time of 1035, the index
                // is 3. An index past the samples, or a non-finite sample, leaves the marker at
                // the text's row.
                const int64_t index = (int64_t(node.sampleTime) - values.start) / values.interval;
                if (index >= 0 && index < values.count && size_t(index) < values.values.size() &&
                    std::isfinite(values.values[size_t(index)]))
                    markerY = y.RowOf(values.values[size_t(index)]) + sy;
            }
            const std::vector<QPoint> points = MarkerPolyline(markerX, markerY, anchorX, row, w, h, vertical);
            dc.DrawPaletteShape(points.data(), int(points.size()), penSolid, colour, false, 1);
        }
        // The hit rectangle above is recorded before this test, so a text left undrawn here still
        // has one.
        if (!node.marker && !active) continue;
        const QPoint origin = TextOrigin(anchorX, row, w, h, vertical);
        auto write = [&](int left, int top) {
            if (vertical)
                dc.WriteRotatedText(left, top, node.text);
            else
                dc.WriteText(left, top, node.text, false);
        };
        // The halo is the text in white, drawn one pixel to the left, right, below and above. The
        // coloured text is then written over its centre.
        dc.SetPen(0xFFFFFFFF, 1);
        for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, 1), QPoint(0, -1)})
            write(origin.x() + d.x(), origin.y() + d.y());
        dc.SetPenColorIndex(colour, 1);
        write(origin.x(), origin.y());
    }
    dc.SetClipRect(savedClip);
    return rects;
}
