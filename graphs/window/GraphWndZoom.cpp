// Zoom, period zooms and scrolling of CGraphWnd.
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

void CGraphWnd::AfterZoom()
{
    LayoutGraph();
    UpdateScrollBars();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
}

void CGraphWnd::ZoomFull()
{
    if (plot_.ZoomFull()) AfterZoom();
}

void CGraphWnd::ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int)
{
    if (plot_.ZoomTo(x1, x2, yMin, yMax, alignZoom_)) AfterZoom();
}

void CGraphWnd::ZoomOut()
{
    if (plot_.ZoomOut())
        AfterZoom();
    else
        ZoomFull();
}

void CGraphWnd::ResetYZoom()
{
    const int32_t start = plot_.extent.visibleStart, end = plot_.extent.visibleEnd;
    RescaleAxes();
    if (const SeriesAxis* active = GetSeriesAxis(-1)) ZoomTo(start, end, active->fullMinimum, active->fullMaximum);
}

void CGraphWnd::PeriodZoom(int period)
{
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

// ---- scroll bars ----

GraphRect CGraphWnd::ClientRect() const
{
    GraphRect r{0, 0, width(), height()};
    if (vbar_ && !vbar_->isHidden()) r.right -= vbar_->sizeHint().width();
    if (hbar_ && !hbar_->isHidden()) r.bottom -= hbar_->sizeHint().height();
    r.right = std::max(r.right, 0);
    r.bottom = std::max(r.bottom, 0);
    return r;
}

void CGraphWnd::PlaceScrollBars()
{
    const GraphRect client = ClientRect();
    if (vbar_) vbar_->setGeometry(client.right, 0, vbar_->sizeHint().width(), client.bottom);
    if (hbar_) hbar_->setGeometry(0, client.bottom, client.right, hbar_->sizeHint().height());
}

namespace {

void ApplyBar(QScrollBar& bar, const ScrollBarState& state, bool& visibilityChanged)
{
    if (bar.isHidden() == state.shown) {
        bar.setHidden(!state.shown);
        visibilityChanged = true;
    }
    if (!state.shown) return;
    if (bar.minimum() != state.minimum || bar.maximum() != state.maximum) bar.setRange(state.minimum, state.maximum);
    if (bar.pageStep() != state.pageStep) bar.setPageStep(state.pageStep);
    if (bar.value() != state.value) bar.setValue(state.value);
}

}  // namespace

void CGraphWnd::UpdateScrollBars()
{
    if (!hbar_ || !vbar_) return;
    settingBars_ = true;
    for (int pass = 0; pass < 2; ++pass) {
        hstate_ = MakeHorizontalBar(plot_.extent.fullStart, plot_.extent.fullEnd, plot_.extent.visibleStart, plot_.extent.visibleEnd, plot_.xTicks.step);
        const SeriesAxis* axis = GetSeriesAxis(-1);
        vstate_ = axis ? MakeVerticalBar(axis->fullMinimum, axis->fullMaximum, axis->visibleMinimum,
                                         axis->visibleMaximum, axis->tickStep)
                       : VerticalBar{};
        bool changed = false;
        ApplyBar(*hbar_, hstate_.bar, changed);
        ApplyBar(*vbar_, vstate_.bar, changed);
        if (!changed) break;
        PlaceScrollBars();
        LayoutGraph();
    }
    settingBars_ = false;
}

void CGraphWnd::ScrollHorizontally(int q)
{
    if (!plot_.ScrollX(hstate_, q)) return;
    redrawReason_ = redrawHorizontalScroll;
    LayoutGraph();
    EraseCursorLine();
    RepaintNow();
}

void CGraphWnd::ScrollVertically(int q)
{
    plot_.ScrollY(vstate_.barMaximum, q);
    redrawReason_ = redrawVerticalScroll;
    LayoutGraph();
    EraseCursorLine();
    RepaintNow();
}

// ---- graph type ----

void CGraphWnd::SetGraphType(int type)
{
    if (type == plot_.GraphType()) return;
    plot_.SetGraphType(type);
    LayoutGraph();
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
}

bool CGraphWnd::OnGraphTypeCommand(int command)
{
    const int type = GraphTypeOfCommand(command);
    if (type < 0) return false;
    // An X-Y graph draws only points and lines.
    if (plot_.xAxisMode != xAxisXY || type == graphPoints || type == graphLine) SetGraphType(type);
    return true;
}
