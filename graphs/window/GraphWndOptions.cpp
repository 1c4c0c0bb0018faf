// The option setters of CGraphWnd.
#include "graphs/window/GraphWndParts.h"
#include "graphs/window/plot/OptionsRedraw.h"
#include "graphs/window/plot/StaleParts.h"

void CGraphWnd::ApplyOptions(bool cursorLine, bool grid, bool snap, bool yRangeIncludesZero, bool texts, bool shade,
                             bool align, bool layOut)
{
    // The old options are read before any field changes, so RedrawAfterOptions can compare old and
    // new, including whether texts are shown.
    const WindowOptions before = parts_->options.DialogOptions(parts_->texts.Shown());
    const WindowOptions after{cursorLine, grid, snap, yRangeIncludesZero, texts, shade, align};
    parts_->options.cursorLine = cursorLine;
    parts_->options.gridLines = grid;
    // Snapping is set through the options together with the current X axis mode.
    parts_->options.SetSnapToSamples(snap, parts_->plot.xAxisMode);
    parts_->options.yRangeIncludesZero = yRangeIncludesZero;
    parts_->options.shadeStatusRuns = shade;
    parts_->options.alignZoom = align;
    parts_->texts.SetShown(texts);

    // Layout runs before the redraw is chosen, so any repaint uses the new layout.
    if (layOut) LayoutGraph();
    switch (RedrawAfterOptions(before, after, layOut)) {
    case OptionsRedraw::none: break;
    case OptionsRedraw::eraseCursorLine: EraseCursorLine(); break;
    case OptionsRedraw::redrawPlot: Redraw(redrawLabelMoved); break;
    case OptionsRedraw::repaint: Redraw(redrawAll); break;
    case OptionsRedraw::rescale: parts_->plot.Invalidate(staleParts::ranges | staleParts::layout); break;
    case OptionsRedraw::rescaleKeepingXRange: parts_->zoom.ResetYZoom(); break;
    }
}
