// The option setters of CGraphWnd.
#include "graphs/window/GraphWnd.h"
#include "graphs/window/SeriesAxis.h"

void CGraphWnd::ApplyOptions(bool cursorLine, bool grid, bool snap, bool yRangeIncludesZero, bool texts, bool shade,
                             bool align, bool layOut)
{
    const bool alignChanged = align != alignZoom_;
    const bool cursorChanged = cursorLine != cursorLineOn_;
    const bool zeroChanged = yRangeIncludesZero != yRangeIncludesZero_;
    const bool repaint = grid != gridLines_ || texts != texts_.Shown() || shade != shadeStatusRuns_;
    cursorLineOn_ = cursorLine;
    gridLines_ = grid;
    snapToSamples_ = snap && plot_.xAxisMode != xAxisXY;
    yRangeIncludesZero_ = yRangeIncludesZero;
    texts_.SetShown(texts);
    shadeStatusRuns_ = shade;
    alignZoom_ = align;

    if (layOut) LayoutGraph();
    if (alignChanged) {
        RescaleAxes();
        LayoutGraph();
        UpdateScrollBars();
        EraseCursorLine();
        redrawReason_ = redrawAll;
        RepaintNow();
        return;
    }
    if (zeroChanged) {
        const int32_t from = plot_.extent.visibleStart, to = plot_.extent.visibleEnd;
        RescaleAxes();
        if (const SeriesAxis* active = GetSeriesAxis(-1)) ZoomTo(from, to, active->fullMinimum, active->fullMaximum);
        return;
    }
    if (!repaint) {
        if (cursorChanged) EraseCursorLine();
        if (!layOut) return;
    } else if (!layOut) {
        Redraw(redrawLabelMoved);
        return;
    }
    EraseCursorLine();
    redrawReason_ = redrawAll;
    RepaintNow();
}
