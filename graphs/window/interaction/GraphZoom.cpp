/*
 * Carries each zoom command to the plot state, which changes the ranges and returns whether
 * anything changed. Only a change marks the layout stale, so the window lays out and draws once.
 * ZoomOut falls back to a full zoom when the state does not report a step.
 */
#include "graphs/window/interaction/GraphZoom.h"

#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"
#include "graphs/window/plot/ZoomMath.h"

GraphZoom::GraphZoom(PlotState& plot, const PlotOptions& options) : plot_(plot), options_(options) {}

void GraphZoom::ZoomFull()
{
    if (plot_.ZoomFull()) plot_.Invalidate(staleParts::layout);
}

void GraphZoom::ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int)
{
    if (plot_.ZoomTo(x1, x2, yMin, yMax, options_.alignZoom)) plot_.Invalidate(staleParts::layout);
}

void GraphZoom::ZoomOut()
{
    if (plot_.ZoomOut())
        plot_.Invalidate(staleParts::layout);
    else
        ZoomFull();
}

void GraphZoom::ResetYZoom()
{
    // The visible X range is read before the ranges are marked stale, and the zoom then restores
    // it with the active axis' full Y range.
    const int32_t start = plot_.extent.visibleStart, end = plot_.extent.visibleEnd;
    plot_.Invalidate(staleParts::ranges);
    if (const SeriesAxis* active = plot_.GetSeriesAxis(-1)) ZoomTo(start, end, active->fullMinimum, active->fullMaximum);
}

void GraphZoom::PeriodZoom(int period)
{
    // Zooming full first makes visibleEnd the end of the whole range. Without an active axis the
    // plot is left at full.
    ZoomFull();
    const SeriesAxis* active = plot_.GetSeriesAxis(-1);
    if (!active) return;
    int32_t from, to;
    PeriodZoomRange(period, plot_.extent.visibleEnd, from, to);
    ZoomTo(from, to, active->fullMinimum, active->fullMaximum);
}

void GraphZoom::ShowLastDay() { PeriodZoom(periodLastDay); }
void GraphZoom::ShowLast7Days() { PeriodZoom(periodLast7Days); }
void GraphZoom::ShowLast28Days() { PeriodZoom(periodLast28Days); }
void GraphZoom::ShowLastWeek() { PeriodZoom(periodLastWeek); }
void GraphZoom::ShowLastMonth() { PeriodZoom(periodLastMonth); }
