/*
 * Paints the graph window's picture in a fixed order: blank the paint area, draw the X axis in its
 * time or value form, the value axes, the legend, the plot background with shading, back-plane
 * outline and grid, then the series layer with its texts and the front limit lines and markers.
 * The redraw reason skips parts that a scroll or label move leaves unchanged, and the axes and
 * series layer also skip when their area misses the paint rectangle. Texts and line labels record
 * their rectangles in the scene's shared items as they are drawn.
 */
#include "graphs/window/items/PlotPainter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/raster/GraphFonts.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/items/Grid.h"
#include "graphs/window/items/Legend.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/items/PlotBackground.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/items/SeriesLayer.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/items/StatusShading.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/TextLayer.h"
#include "graphs/window/items/TimeAxis.h"
#include "graphs/window/items/TimeMarkers.h"
#include "graphs/window/items/ValueAxes.h"
#include "graphs/window/items/ValueXAxis.h"
#include "graphs/window/items/XAxisFrame.h"
#include "graphs/window/plot/XText.h"

namespace {

// Caps the value X labels and grid columns computed for one paint.
constexpr int kMaxLabels = 1000;

// Inclusive overlap test: rectangles that only touch at an edge still meet, e.g. columns 0 to 10
// and 10 to 20.
bool Meets(const GraphRect& a, const GraphRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

AxisLook LookOf(const GraphRect& client, const GraphFonts& fonts, const GraphStyle& style)
{
    return AxisLook{client, fonts.Axis(), fonts.CharWidth(), fonts.CharHeight(), style.axisColour};
}

PlotTexts TextsOf(const PlotScene& scene)
{
    return PlotTexts(scene.plot, scene.options.dateOrder, scene.presentation, scene.words);
}

// The X values of the value axis' labels and grid lines over the visible X range; none outside
// the value modes or without a series.
std::vector<double> ValueXLabelValues(const PlotState& plot, int charW)
{
    const CGraphSeries* series = plot.GetSeries(-1);
    double left, right;
    if ((plot.xAxisMode != xAxisValue && plot.xAxisMode != xAxisXY) || !series || !plot.ValueXRange(left, right))
        return {};
    const SeriesValues& active = series->Values();
    // At most one label per ten character widths of plot; e.g. a 600-pixel plot with 6-pixel
    // characters allows 10, and never fewer than 1.
    const int max = std::max(1, plot.layout.plot.Width() / (10 * charW));
    // A series with point labels anchors its ticks at its X minimum and steps them by its value
    // step; otherwise both are passed as 0.
    const bool categories = !active.pointLabels.empty();
    return ValueXTickValues(left, right, max, categories ? active.xMinimum : 0.0,
                            categories ? ValueXStep(active) : 0.0, kMaxLabels);
}

}  // namespace

void PlotPainter::Draw(const GraphRect& paintRect)
{
    PlotState& plot = scene_.plot;
    const bool hasSeries = plot.ActiveSlot() >= 0;
    // The background is drawn only when the plot's top lies above the paint rectangle's bottom, so
    // part of the plot may fall inside it.
    const bool drawsBackground = hasSeries && plot.layout.plot.top < paintRect.bottom;
    // A whole redraw starts from a blank window: the parts below paint their own areas, and
    // nothing of an earlier layout (a wider plot, say) may show between them. On the backing
    // image the plot's background is left to its own fill, so that no pixel is filled twice.
    if (!hasSeries || reason_ == redrawAll) {
        dc_.SetPenColorIndex(15, 1);
        dc_.SetBrushColorIndex(15);
        const GraphRect area{paintRect.left, paintRect.top, paintRect.right, paintRect.bottom};
        if (drawsBackground && !dc_.UsesGivenDC())
            dc_.FillAround(area, PlotBackground::Area(plot));
        else
            dc_.DrawRect(area.left, area.top, area.right, area.bottom, 0, true);
    }
    // Without an active series only the blank area is painted.
    if (!hasSeries) return;
    if (plot.xAxisMode == xAxisValue || plot.xAxisMode == xAxisXY)
        DrawValueXAxis(paintRect);
    else
        DrawTimeAxis(paintRect);
    DrawValueAxes(paintRect);
    DrawLegend();
    if (drawsBackground) DrawPlotBackground();
    DrawSeriesLayer(paintRect);
}

bool PlotPainter::XAxisInPaint(const GraphRect& paintRect) const
{
    // In 3D the X axis is always redrawn; in 2D a vertical scroll or label move leaves it alone,
    // and otherwise it is redrawn only if it meets the paint rectangle.
    if (scene_.plot.Is3D()) return true;
    return reason_ != redrawVerticalScroll && reason_ != redrawLabelMoved && Meets(scene_.plot.layout.xAxis, paintRect);
}

void PlotPainter::DrawTimeAxis(const GraphRect& paintRect)
{
    if (!XAxisInPaint(paintRect)) return;
    const PlotTexts texts = TextsOf(scene_);
    TimeAxis::Draw(
        dc_, scene_.plot, LookOf(client_, scene_.fonts, scene_.style), scene_.options.tableDateMode,
        [&texts](int32_t x, std::string& time, std::string& date) { return texts.FormatXText(x, time, date); },
        [&texts](int weekday) { return texts.DayName(weekday); });
}

void PlotPainter::DrawValueXAxis(const GraphRect& paintRect)
{
    if (!XAxisInPaint(paintRect)) return;
    ValueXAxis::Draw(dc_, scene_.plot, LookOf(client_, scene_.fonts, scene_.style),
                     ValueXLabelValues(scene_.plot, scene_.fonts.CharWidth()), &PlotTexts::ValueText);
}

void PlotPainter::DrawValueAxes(const GraphRect& paintRect)
{
    const PlotState& plot = scene_.plot;
    if (!plot.Is3D() && reason_ == redrawLabelMoved) return;
    // The value-axes strip runs from the client's left edge to the plot's left edge plus the 3D
    // depth, and from the 3D plot's top to the plot's bottom.
    const GraphRect area{client_.left, plot.layout.plot3D.top, plot.layout.plot.left + int(plot.layout.dx),
                         plot.layout.plot.bottom};
    if (!plot.Is3D() && !Meets(area, paintRect)) return;
    const ValueAxesOptions options{!plot.Is3D() && reason_ == redrawHorizontalScroll, scene_.options.axisTitles,
                                   scene_.options.secondAxisLabels};
    const ISeriesPresentation& presentation = scene_.presentation;
    ValueAxes::Draw(dc_, plot, LookOf(client_, scene_.fonts, scene_.style), scene_.style, area, options,
                    [&presentation](float value, int slot) { return presentation.ToDisplayValue(value, slot); });
}

void PlotPainter::DrawLegend()
{
    // Only a whole redraw repaints the legend; every other reason leaves it as drawn.
    if (reason_ != redrawAll) return;
    const PlotTexts texts = TextsOf(scene_);
    Legend::Draw(dc_, scene_.plot, scene_.fonts.Axis(), scene_.fonts.CharWidth(), scene_.fonts.CharHeight(),
                 [&texts](int slot) { return texts.LegendText(slot); });
}

void PlotPainter::FillShading(int x1, int y1, int x2, int y2)
{
    const PlotState& plot = scene_.plot;
    const int active = plot.ActiveSlot();
    // Shading uses the plot background colour in background mode 1, else the active slot's colour,
    // else index 0, then tints it twice.
    const int colour = scene_.options.backgroundMode == 1 ? scene_.style.plotBackgroundColour
                       : active >= 0                     ? plot.StyleOf(active).colour
                                                         : 0;
    dc_.SetBrushColor(GetTintColor(GetTintColor(colour, 2), 2));
    dc_.DrawRect(x1, y1, x2, y2, 0, true);
}

void PlotPainter::DrawPlotBackground()
{
    const PlotState& plot = scene_.plot;
    PlotBackground::Fill(dc_, plot, scene_.style, scene_.options.backgroundMode != 0, client_);
    if (scene_.options.shadeStatusRuns)
        StatusShading::Draw(plot, [this](int, int x1, int y1, int x2, int y2) { FillShading(x1, y1, x2, y2); });
    PlotBackground::OutlineBackPlane(dc_, plot, scene_.style);
    if (!scene_.options.gridLines) return;
    Grid::Draw(dc_, plot, scene_.style, ValueXLabelValues(plot, scene_.fonts.CharWidth()));
}

void PlotPainter::DrawSeriesLayer(const GraphRect& paintRect)
{
    PlotState& plot = scene_.plot;
    // In 3D the layer covers the whole plot, in 2D only the paint rectangle; the times at its left
    // edge and one past its right edge bound the samples drawn.
    const GraphRect rect = plot.Is3D() ? plot.layout.plot : paintRect;
    if (!Meets(rect, plot.layout.plot)) return;
    // The back-plane lines and markers go before any series, so the series are drawn over them.
    if (plot.Is3D()) DrawLinesAndMarkers(true);
    {
        ClipScope clip(dc_);
        const GraphRect& p3 = plot.layout.plot3D;
        // The clip reaches one pixel past the 3D plot's right and bottom so its last column and
        // row are drawn; with a given DC no clip is set here.
        if (!dc_.UsesGivenDC()) dc_.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
        const CGraphSeries* active = plot.GetSeries(-1);
        const SeriesValues* activeValues = active ? &active->Values() : nullptr;
        const XView view = plot.MapX().View();
        const int32_t left = TimeAtX(rect.left, false, view, activeValues);
        const int32_t right = TimeAtX(rect.right + 1, false, view, activeValues);
        int depth = 0;
        // Entries go from last to first, so the first entry is drawn last and ends up on top;
        // depth counts only drawn slots, so masked ones take no 3D layer.
        for (int entry = plot.ShownCount() - 1; entry >= 0; --entry) {
            int slot;
            if (!plot.ShownEntry(entry, slot) || plot.GetSeriesAxis(slot)->masked) continue;
            DrawSeries(slot, depth++, left, right);
            if (scene_.texts.Shown()) DrawTexts(slot, depth - 1);
        }
        // The front limit lines and markers come after every series, over them.
        DrawLinesAndMarkers(false);
    }
    // The repaint has drawn over any XORed cursor line, so marking it hidden stops a later MoveTo
    // from XORing the old column back in.
    plot.HideCursorLine();
}

void PlotPainter::DrawLinesAndMarkers(bool backPlane)
{
    const PlotState& plot = scene_.plot;
    const CGraphSeries* active = plot.GetSeries(-1);
    if (!active) return;
    const SeriesValues& values = active->Values();
    scene_.timeMarkers.Draw(dc_, plot, values, scene_.style, scene_.fonts.Text(), backPlane);
    if (const SeriesAxis* axis = plot.GetSeriesAxis(-1))
        scene_.limitLines.Draw(dc_, plot, values, *axis, scene_.style, scene_.fonts.Text(), backPlane);
}

SeriesPen PlotPainter::PenOf(int slot) const
{
    const PlotState& plot = scene_.plot;
    const GraphStyle& style = scene_.style;
    const SlotStyle& own = plot.StyleOf(slot);
    SeriesPen pen{own.colour, own.penStyle, own.penWidth, own.penStyle};
    if (style.activeOverrideOn && slot == plot.ActiveSlot())
        pen.style = style.activePenStyle, pen.width = style.activePenWidth;
    // The second series is the slot at Order()[1], which exists only when the order holds two or
    // more slots.
    if (style.secondOverrideOn && plot.Order().size() > 1 && slot == plot.Order()[1])
        pen.style = style.secondPenStyle, pen.width = style.secondPenWidth;
    return pen;
}

void PlotPainter::DrawSeries(int slot, int depth, int32_t leftTime, int32_t rightTime)
{
    PlotState& plot = scene_.plot;
    const CGraphSeries* series = plot.GetSeries(slot);
    if (!series) return;
    const SeriesValues& values = series->Values();
    const GraphLayout& l = plot.layout;
    const LayerPlace place{plot.drawnSeries, depth, l.plot, l.plot3D, l.dx, l.dy, plot.Is3D()};
    std::function<bool(int)> shown;
    const ISeriesPresentation& presentation = scene_.presentation;
    if (presentation.HidesPoints())
        shown = [&presentation, &values, slot](int i) { return presentation.IsPointShown(values, slot, i); };
    XYRange xy;
    // In XY mode the layer gets the visible X value range; xy.valid stays false when no range is
    // available.
    if (plot.xAxisMode == xAxisXY) xy.valid = plot.ValueXRange(xy.left, xy.right);
    const SeriesLayer layer(values, plot.GraphType(), plot.xAxisMode, PenOf(slot), place,
                            scene_.options.PointsPerChunk(), std::move(shown), xy, &plot.SummaryOf(slot));
    layer.Draw(dc_, plot.MapX(), plot.MapY(*plot.GetSeriesAxis(slot)), leftTime, rightTime);
}

void PlotPainter::DrawTexts(int slot, int depth)
{
    const PlotState& plot = scene_.plot;
    CGraphSeries* series = plot.GetSeries(slot);
    const SeriesAxis* axis = plot.GetSeriesAxis(slot);
    if (!series || !axis) return;
    // The rectangles TextLayer returns are stored per slot in the scene's text commands, where hit
    // tests and drags look them up.
    scene_.texts.SetTextRects(slot, TextLayer::Draw(dc_, plot, series->Values(), *axis, plot.StyleOf(slot).colour,
                                                    scene_.fonts.Text(), depth, slot == plot.ActiveSlot()));
}
