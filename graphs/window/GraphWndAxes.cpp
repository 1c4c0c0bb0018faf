// Layout, ticks, axes, legend, frame, plot background and grid of CGraphWnd.
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/Grid.h"
#include "graphs/window/Legend.h"
#include "graphs/window/PlotBackground.h"
#include "graphs/window/StatusShading.h"
#include "graphs/window/TimeAxis.h"
#include "graphs/window/ValueAxes.h"
#include "graphs/window/ValueXAxis.h"
#include "graphs/window/XAxisFrame.h"
#include "graphs/window/Palette.h"
#include "graphs/window/XText.h"

namespace {

// Narrowest and widest Y tick label, in characters, handed to TickLabelFormat. ComputeYTicks also
// never returns less than kMinLabelWidth, so the label column keeps at least this width.
constexpr int kMinLabelWidth = 8;
constexpr int kMaxLabelWidth = 11;
constexpr int kMaxLabels = 1000;

}  // namespace

// Colour of the active slot's style, or 0 when no series is active. FillPlotBackground uses it
// when the background mode is not 1.
int CGraphWnd::ActiveColour() const
{
    const int slot = GetActiveSlot();
    return slot >= 0 ? plot_.StyleOf(slot).colour : 0;
}

void CGraphWnd::LayoutGraph()
{
    // A scroll keeps the current rows and columns. Only the Y ticks are worked out again, against
    // the 3D plot height, and the axes are rescaled.
    if (redrawReason_ == redrawHorizontalScroll || redrawReason_ == redrawVerticalScroll) {
        ComputeYTicks(plot_.layout.plot3D.Height());
        plot_.ScaleAxes();
        return;
    }
    // A full layout runs in a fixed order. Rows come first, since they need the legend row count.
    // Then the Y ticks are found from the plot height those rows leave, and their label width sets
    // the columns. Last, the X ticks are found from the final plot width.
    LayoutOptions o;
    o.client = ClientRect();
    o.charW = fonts_.CharWidth();
    o.charH = fonts_.CharHeight();
    for (int entry = 0; entry < plot_.AxisCount(); ++entry) {
        int slot;
        if (ShownEntry(entry, slot)) ++o.legendRows;
    }
    o.threeD = plot_.Is3D();
    plot_.layout = LayoutRows(o);
    const int labelWidth = ComputeYTicks(plot_.layout.plot.Height());
    plot_.drawnSeries = 0;
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int slot;
        if (ShownEntry(entry, slot)) ++plot_.drawnSeries;
    }
    LayoutColumns(plot_.layout, o, YLabelChars(labelWidth, options_.axisTitles, options_.secondAxisLabels), plot_.drawnSeries,
                  plot_.GraphType() == graph3DLine || plot_.GraphType() == graph3DFilledLine);
    // The visible span is taken in 64 bits, so a range from -2,000,000,000 to 2,000,000,000 gives
    // 4,000,000,000 instead of wrapping.
    plot_.xTicks = ComputeXTicks(plot_.xAxisMode, int64_t(plot_.extent.visibleEnd) - plot_.extent.visibleStart, plot_.layout.plot.Width(), fonts_.CharWidth());
    plot_.ScaleAxes();
    plot_.HideCursorLine();
}

// Returns the Y label width in characters: 1 with no active series, 3 on a scroll, and otherwise
// the widest label format found, at least kMinLabelWidth.
int CGraphWnd::ComputeYTicks(int plotHeight)
{
    const int active = GetActiveSlot();
    if (active < 0) return 1;
    SeriesAxis& activeAxis = *plot_.Axis(active);
    if (redrawReason_ == redrawHorizontalScroll || redrawReason_ == redrawVerticalScroll) {
        if (activeAxis.tickStep > 0) {
            // Rounds toward zero to a multiple of the step, then moves up if that falls below the
            // minimum. For example, minimum 2.5 with step 1 gives 2, which is raised to 3, while
            // minimum -2.5 gives -2, which is kept.
            float first = std::trunc(activeAxis.visibleMinimum / activeAxis.tickStep) * activeAxis.tickStep;
            if (first < activeAxis.visibleMinimum) first += activeAxis.tickStep;
            activeAxis.firstTick = first;
        }
        AlignOtherTicks();
        return 3;
    }
    // Allows about one tick per two text lines after four lines of margin. A height of 300 with
    // character height 15 gives (300 - 60) / 30 = 8.
    const int n = std::max(1, fonts_.CharHeight() > 0 ? (plotHeight - 4 * fonts_.CharHeight()) / (2 * fonts_.CharHeight()) : 1);
    int width = 0;
    std::vector<int> shownSlots;
    int second;
    // The second shown entry's slot, when there is one, is worked before the active slot, and the
    // width returned is the larger of the two.
    if (plot_.AxisCount() > 1 && ShownEntry(1, second)) shownSlots.push_back(second);
    shownSlots.push_back(active);
    for (int slot : shownSlots) {
        SeriesAxis& axis = *plot_.Axis(slot);
        SeriesValues& values = plot_.Series(slot)->Values();
        // Ticks are chosen in display units so they fall on round displayed numbers. fabs keeps
        // the span positive when the display mapping reverses the order.
        const double displayMin = ToDisplayValue(axis.visibleMinimum, slot);
        const double span = std::fabs(double(ToDisplayValue(axis.visibleMaximum, slot)) - displayMin);
        const YStep step = ComputeYStep(span, n);
        // Without a usable step the axis gets no ticks. A zero tickStep on the active axis also
        // leaves every other shown axis without ticks in AlignOtherTicks.
        if (step.step == 0) {
            axis.tickStep = 0;
            continue;
        }
        const double tick = step.Value();
        double first = std::trunc(displayMin / tick) * tick;
        if (displayMin > first) first += tick;
        std::string format;
        width = std::max(width, TickLabelFormat(tick, ToDisplayValue(axis.fullMinimum, slot),
                                                ToDisplayValue(axis.fullMaximum, slot), slot == active,
                                                kMinLabelWidth, kMaxLabelWidth, format));
        values.secondValueFormat = format;
        // A step crosses units by the factor alone.
        axis.tickStep = FromDisplayValue(float(tick), slot) - FromDisplayValue(0.0f, slot);
        axis.firstTick = FromDisplayValue(float(first), slot);
    }
    AlignOtherTicks();
    return std::max(width, kMinLabelWidth);
}

// Places the ticks of each shown entry from 1 on at the same relative heights as the active axis.
// For example, an active range of 5..105 with step 20 and first tick 10, and another range of
// 0..50, gives step 10 and first tick 0 + 50 * 5 / 100 = 2.5.
void CGraphWnd::AlignOtherTicks()
{
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return;
    const double s = std::fabs(double(active->visibleMaximum) - active->visibleMinimum);
    for (int entry = 1; entry < plot_.ShownCount(); ++entry) {
        int slot;
        if (!ShownEntry(entry, slot)) continue;
        SeriesAxis& axis = *plot_.Axis(slot);
        if (!(s > 0) || active->tickStep <= 0) {
            axis.tickStep = 0;
            continue;
        }
        const double si = std::fabs(double(axis.visibleMaximum) - axis.visibleMinimum);
        axis.tickStep = float(si * active->tickStep / s);
        axis.firstTick = float(axis.visibleMinimum + si * (double(active->firstTick) - active->visibleMinimum) / s);
    }
}

std::vector<double> CGraphWnd::ValueXLabelValues(double left, double right) const
{
    const SeriesValues* active = GetSeriesValues(-1);
    if (!active) return {};
    // At most one label per ten character widths, and at least one. A 600-pixel plot with 6-pixel
    // characters allows 10.
    const int max = std::max(1, plot_.layout.plot.Width() / (10 * fonts_.CharWidth()));
    // With point labels, the active series' xMinimum and ValueXStep are passed as origin and step
    // so ticks fall on categories. Otherwise both are 0.
    const bool categories = !active->pointLabels.empty();
    return ValueXTickValues(left, right, max, categories ? active->xMinimum : 0.0,
                            categories ? ValueXStep(*active) : 0.0, kMaxLabels);
}

void CGraphWnd::DrawGraph(const GraphRect& paintRect)
{
    if (!drawingOn_ || !surface_) return;
    // cursorPainted_ stays false while painting, so MoveCursorLine does nothing until the paint
    // finishes.
    cursorPainted_ = false;
    if (paintRect.right <= paintRect.left || paintRect.bottom <= paintRect.top) return;
    CGraphDC& dc = *surface_;
    const bool drawsBackground = GetActiveSlot() >= 0 && plot_.layout.plot.top < paintRect.bottom;
    // A whole redraw starts from a blank window: the parts below paint their own areas, and
    // nothing of an earlier layout (a wider plot, say) may show between them. On the backing
    // image the plot's background is left to its own fill, so that no pixel is filled twice.
    if (GetActiveSlot() < 0 || redrawReason_ == redrawAll) {
        dc.SetPenColorIndex(15, 1);
        dc.SetBrushColorIndex(15);
        const GraphRect area{paintRect.left, paintRect.top, paintRect.right, paintRect.bottom};
        // With a plot background on the backing image, only the area around it is filled.
        // Otherwise, including on a given DC, the whole paint rect is filled.
        if (drawsBackground && !dc.UsesGivenDC())
            dc.FillAround(area, PlotBackground::Area(plot_));
        else
            dc.DrawRect(area.left, area.top, area.right, area.bottom, 0, true);
    }
    // Axes, legend and background come first and the series layer last, so the series paint over
    // the background and grid.
    if (GetActiveSlot() >= 0) {
        if (plot_.xAxisMode == xAxisValue || plot_.xAxisMode == xAxisXY)
            DrawValueXAxis(dc, paintRect);
        else
            DrawXAxis(dc, paintRect);
        DrawYAxis(dc, paintRect);
        DrawLegend(dc);
        if (drawsBackground) DrawPlotBackground(dc);
        DrawSeriesLayer(dc, paintRect);
    }
    // A partial redraw reason lasts for one paint only.
    redrawReason_ = redrawAll;
    cursorPainted_ = true;
    OnPaintDone();
}

namespace {

// Edges are inclusive, so rectangles that only touch along an edge count as meeting.
bool Meets(const GraphRect& a, const GraphRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

bool CGraphWnd::XAxisInPaint(const GraphRect& paintRect) const
{
    // In 3D the X axis is always drawn. In 2D it is skipped on vertical scrolls and label moves,
    // and when the paint rect misses its area.
    if (plot_.Is3D()) return true;
    return redrawReason_ != redrawVerticalScroll && redrawReason_ != redrawLabelMoved && Meets(plot_.layout.xAxis, paintRect);
}

void CGraphWnd::DrawXAxis(CGraphDC& dc, const GraphRect& paintRect)
{
    if (!XAxisInPaint(paintRect)) return;
    TimeAxis::Draw(
        dc, plot_, AxisLook{ClientRect(), fonts_.Axis(), fonts_.CharWidth(), fonts_.CharHeight(), style_.axisColour}, options_.tableDateMode,
        [this](int32_t x, std::string& time, std::string& date) { return FormatXText(x, time, date); },
        [this](int weekday) { return GetDayName(weekday); });
}

void CGraphWnd::DrawValueXAxis(CGraphDC& dc, const GraphRect& paintRect)
{
    if (!XAxisInPaint(paintRect)) return;
    std::vector<double> labels;
    double left, right;
    if (plot_.ValueXRange(left, right)) labels = ValueXLabelValues(left, right);
    ValueXAxis::Draw(dc, plot_, AxisLook{ClientRect(), fonts_.Axis(), fonts_.CharWidth(), fonts_.CharHeight(), style_.axisColour}, labels,
                     [this](float value) { return FormatValueText(value); });
}

void CGraphWnd::DrawYAxis(CGraphDC& dc, const GraphRect& paintRect)
{
    if (!plot_.Is3D() && redrawReason_ == redrawLabelMoved) return;
    // The area runs from the window's left edge to the plot's left plus the 3D offset dx, and from
    // the 3D plot's top to the plot's bottom.
    const GraphRect area{ClientRect().left, plot_.layout.plot3D.top, plot_.layout.plot.left + int(plot_.layout.dx), plot_.layout.plot.bottom};
    if (!plot_.Is3D() && !Meets(area, paintRect)) return;
    const ValueAxesOptions options{!plot_.Is3D() && redrawReason_ == redrawHorizontalScroll, options_.axisTitles, options_.secondAxisLabels};
    ValueAxes::Draw(dc, plot_, AxisLook{ClientRect(), fonts_.Axis(), fonts_.CharWidth(), fonts_.CharHeight(), style_.axisColour}, style_, area, options,
                    [this](float value, int slot) { return ToDisplayValue(value, slot); });
}

void CGraphWnd::DrawLegend(CGraphDC& dc)
{
    // The legend is drawn only on full redraws.
    if (redrawReason_ != redrawAll) return;
    Legend::Draw(dc, plot_, fonts_.Axis(), fonts_.CharWidth(), fonts_.CharHeight(), [this](int slot) { return GetLegendText(slot); });
}

void CGraphWnd::FillPlotBackground(int bit, int x1, int y1, int x2, int y2)
{
    if (!surface_) return;
    // Mode 1 uses the style's plot background colour, and any other mode uses the active series'
    // colour. Either is lightened by applying GetTintColor twice.
    const int colour = options_.backgroundMode == 1 ? style_.plotBackgroundColour : ActiveColour();
    surface_->SetBrushColor(GetTintColor(GetTintColor(colour, 2), 2));
    surface_->DrawRect(x1, y1, x2, y2, 0, true);
}

void CGraphWnd::DrawPlotBackground(CGraphDC& dc)
{
    // The fill comes first, then status shading and the back-plane outline, and last, only with
    // grid lines on, the grid.
    PlotBackground::Fill(dc, plot_, style_, options_.backgroundMode != 0, ClientRect());
    if (options_.shadeStatusRuns)
        StatusShading::Draw(plot_, [this](int bit, int x1, int y1, int x2, int y2) { FillPlotBackground(bit, x1, y1, x2, y2); });
    PlotBackground::OutlineBackPlane(dc, plot_, style_);
    if (!options_.gridLines) return;
    std::vector<double> valueXLabels;
    double left, right;
    // The value-X grid uses the same tick values as the value X axis, so grid lines and labels
    // line up.
    if ((plot_.xAxisMode == xAxisValue || plot_.xAxisMode == xAxisXY) && plot_.ValueXRange(left, right))
        valueXLabels = ValueXLabelValues(left, right);
    Grid::Draw(dc, plot_, style_, valueXLabels);
}
