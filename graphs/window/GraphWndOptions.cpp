// The option setters of CGraphWnd.
#include "graphs/window/GraphWnd.h"
#include "graphs/window/OptionsRedraw.h"
#include "graphs/window/SeriesAxis.h"

void CGraphWnd::ApplyOptions(bool cursorLine, bool grid, bool snap, bool yRangeIncludesZero, bool texts, bool shade,
                             bool align, bool layOut)
{
    const WindowOptions before = options_.DialogOptions(texts_.Shown());
    const WindowOptions after{cursorLine, grid, snap, yRangeIncludesZero, texts, shade, align};
    options_.cursorLine = cursorLine;
    options_.gridLines = grid;
    options_.SetSnapToSamples(snap, plot_.xAxisMode);
    options_.yRangeIncludesZero = yRangeIncludesZero;
    options_.shadeStatusRuns = shade;
    options_.alignZoom = align;
    texts_.SetShown(texts);

    if (layOut) LayoutGraph();
    switch (RedrawAfterOptions(before, after, layOut)) {
    case OptionsRedraw::none: break;
    case OptionsRedraw::eraseCursorLine: EraseCursorLine(); break;
    case OptionsRedraw::redrawPlot: Redraw(redrawLabelMoved); break;
    case OptionsRedraw::repaint:
        EraseCursorLine();
        redrawReason_ = redrawAll;
        RepaintNow();
        break;
    case OptionsRedraw::rescale:
        RescaleAxes();
        LayoutGraph();
        UpdateScrollBars();
        EraseCursorLine();
        redrawReason_ = redrawAll;
        RepaintNow();
        break;
    case OptionsRedraw::rescaleKeepingXRange: {
        const int32_t from = plot_.extent.visibleStart, to = plot_.extent.visibleEnd;
        RescaleAxes();
        if (const SeriesAxis* active = plot_.GetSeriesAxis(-1)) zoom_.ZoomTo(from, to, active->fullMinimum, active->fullMaximum);
        break;
    }
    }
}
