// The option setters of CGraphWnd.
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/OptionsRedraw.h"
#include "graphs/window/plot/StaleParts.h"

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
    case OptionsRedraw::repaint: Redraw(redrawAll); break;
    case OptionsRedraw::rescale: plot_.Invalidate(staleParts::ranges | staleParts::layout); break;
    case OptionsRedraw::rescaleKeepingXRange: zoom_.ResetYZoom(); break;
    }
}
