/*
 * Lays out a plot in two passes: rows first, which fix the plot height the Y ticks are counted
 * for, then columns, whose left edge depends on the label width those ticks need. The active axis
 * and the second shown axis get their own Y ticks in display units, converted back to axis units.
 * Every other shown axis ticks at the active axis' rows, scaled by its own visible span.
 * RetickPlot redoes only the tick placement and the scales after a scroll, keeping steps and
 * rectangles.
 */
#include "graphs/window/plot/PlotLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesPresentation.h"

namespace {

constexpr int kMinLabelWidth = 8;
constexpr int kMaxLabelWidth = 11;

// The other shown axes tick at the active axis' tick rows.
void AlignOtherTicks(PlotState& plot)
{
    const SeriesAxis* active = plot.GetSeriesAxis(plot.ActiveSlot());
    if (!active) return;
    const double s = std::fabs(double(active->visibleMaximum) - active->visibleMinimum);
    for (int entry = 1; entry < plot.ShownCount(); ++entry) {
        int slot;
        if (!plot.ShownEntry(entry, slot)) continue;
        SeriesAxis& axis = *plot.GetSeriesAxis(slot);
        if (!(s > 0) || active->tickStep <= 0) {
            axis.tickStep = 0;
            continue;
        }
        const double si = std::fabs(double(axis.visibleMaximum) - axis.visibleMinimum);
        axis.tickStep = float(si * active->tickStep / s);
        axis.firstTick = float(axis.visibleMinimum + si * (double(active->firstTick) - active->visibleMinimum) / s);
    }
}

// Y ticks of the active and second axes; returns the label width in characters.
int ComputeYTicks(PlotState& plot, int plotHeight, int charH, const ISeriesPresentation& presentation)
{
    const int active = plot.ActiveSlot();
    if (active < 0) return 1;
    // About one tick per two text rows, after four rows of margin: a 300-pixel plot with 14-pixel
    // characters gives (300 - 56) / 28 = 8.
    const int n = std::max(1, charH > 0 ? (plotHeight - 4 * charH) / (2 * charH) : 1);
    int width = 0;
    std::vector<int> shownSlots;
    int second;
    if (plot.AxisCount() > 1 && plot.ShownEntry(1, second)) shownSlots.push_back(second);
    shownSlots.push_back(active);
    for (int slot : shownSlots) {
        SeriesAxis& axis = *plot.GetSeriesAxis(slot);
        SeriesValues& values = plot.GetSeries(slot)->Values();
        const double displayMin = presentation.ToDisplayValue(axis.visibleMinimum, slot);
        const double span = std::fabs(double(presentation.ToDisplayValue(axis.visibleMaximum, slot)) - displayMin);
        const YStep step = ComputeYStep(span, n);
        if (step.step == 0) {
            axis.tickStep = 0;
            continue;
        }
        const double tick = step.Value();
        // The first tick is the smallest multiple of the step at or above displayMin: with step 2,
        // 3.7 truncates to 2 and moves up to 4, while -3.7 truncates to -2, already above it.
        double first = std::trunc(displayMin / tick) * tick;
        if (displayMin > first) first += tick;
        std::string format;
        width = std::max(width, TickLabelFormat(tick, presentation.ToDisplayValue(axis.fullMinimum, slot),
                                                presentation.ToDisplayValue(axis.fullMaximum, slot), slot == active,
                                                kMinLabelWidth, kMaxLabelWidth, format));
        values.secondValueFormat = format;
        // A step crosses units by the factor alone.
        axis.tickStep = presentation.FromDisplayValue(float(tick), slot) - presentation.FromDisplayValue(0.0f, slot);
        axis.firstTick = presentation.FromDisplayValue(float(first), slot);
    }
    AlignOtherTicks(plot);
    // Never below kMinLabelWidth, also when no axis got a step and width stayed 0.
    return std::max(width, kMinLabelWidth);
}

}  // namespace

// The order matters: rows must exist before ComputeYTicks reads the plot height, the label width
// before LayoutColumns sets the plot width, and that width before the X ticks and ScaleAxes use
// it.
void LayOutPlot(PlotState& plot, const PlotLayoutInput& input, const ISeriesPresentation& presentation)
{
    LayoutOptions o;
    o.client = input.client;
    o.charW = input.charW;
    o.charH = input.charH;
    // One legend row for each labelled axis entry that holds a series.
    for (int entry = 0; entry < plot.AxisCount(); ++entry) {
        int slot;
        if (plot.ShownEntry(entry, slot)) ++o.legendRows;
    }
    o.threeD = plot.Is3D();
    plot.layout = LayoutRows(o);
    const int labelWidth = ComputeYTicks(plot, plot.layout.plot.Height(), input.charH, presentation);
    // Counts every shown entry holding a series, not just the labelled axes; LayoutColumns keeps
    // room for that many.
    plot.drawnSeries = 0;
    for (int entry = 0; entry < plot.ShownCount(); ++entry) {
        int slot;
        if (plot.ShownEntry(entry, slot)) ++plot.drawnSeries;
    }
    LayoutColumns(plot.layout, o, YLabelChars(labelWidth, input.axisTitles, input.secondAxisLabels), plot.drawnSeries,
                  plot.GraphType() == graph3DLine || plot.GraphType() == graph3DFilledLine);
    plot.xTicks = ComputeXTicks(plot.xAxisMode, int64_t(plot.extent.visibleEnd) - plot.extent.visibleStart,
                                plot.layout.plot.Width(), input.charW);
    plot.ScaleAxes();
    // The cursor's column belonged to the old layout.
    plot.HideCursorLine();
}

// Only the active axis' first tick is recomputed from its kept step, as the first multiple at or
// above the visible minimum; the other axes follow it through AlignOtherTicks.
void RetickPlot(PlotState& plot)
{
    if (SeriesAxis* active = plot.GetSeriesAxis(plot.ActiveSlot()); active && active->tickStep > 0) {
        float first = std::trunc(active->visibleMinimum / active->tickStep) * active->tickStep;
        if (first < active->visibleMinimum) first += active->tickStep;
        active->firstTick = first;
    }
    AlignOtherTicks(plot);
    plot.ScaleAxes();
}
