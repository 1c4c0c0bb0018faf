// Zooms, period zooms and the graph type of CGraphWnd.
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

void CGraphWnd::ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int)
{
    // AfterZoom runs only when the plot accepted the zoom.
    if (plot_.ZoomTo(x1, x2, yMin, yMax, options_.alignZoom)) AfterZoom();
}

void CGraphWnd::ZoomOut()
{
    // With no step left in the zoom history, it zooms full.
    if (plot_.ZoomOut())
        AfterZoom();
    else
        ZoomFull();
}

void CGraphWnd::ResetYZoom()
{
    // The visible X range is saved before RescaleAxes, which may change it, then restored at the
    // active axis' full Y range.
    const int32_t start = plot_.extent.visibleStart, end = plot_.extent.visibleEnd;
    RescaleAxes();
    if (const SeriesAxis* active = GetSeriesAxis(-1)) ZoomTo(start, end, active->fullMinimum, active->fullMaximum);
}

void CGraphWnd::PeriodZoom(int period)
{
    // Zooming full first makes visibleEnd the end of the data, so the period ends there.
    ZoomFull();
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return;
    int32_t from, to;
    PeriodZoomRange(period, plot_.extent.visibleEnd, from, to);
    ZoomTo(from, to, active->fullMinimum, active->fullMaximum);
}

void CGraphWnd::ShowLastDay() { PeriodZoom(periodLastDay); }
void CGraphWnd::ShowLast7Days() { PeriodZoom(periodLast7Days); }
void CGraphWnd::ShowLast28Days() { PeriodZoom(periodLast28Days); }
void CGraphWnd::ShowLastWeek() { PeriodZoom(periodLastWeek); }
void CGraphWnd::ShowLastMonth() { PeriodZoom(periodLastMonth); }


// ---- graph type ----

void CGraphWnd::SetGraphType(int type)
{
    // Any other type lays out again, erases the cursor line and repaints fully at once.
    if (type == plot_.GraphType()) return;
    plot_.SetGraphType(type);
    LayoutGraph();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
}
