/*
 * Picks the least redraw an option change needs, testing from heaviest to lightest so the first
 * difference found wins.
 */
#include "graphs/window/plot/OptionsRedraw.h"

OptionsRedraw RedrawAfterOptions(const WindowOptions& before, const WindowOptions& after, bool layOut)
{
    if (after.alignZoom != before.alignZoom) return OptionsRedraw::rescale;
    if (after.yRangeIncludesZero != before.yRangeIncludesZero) return OptionsRedraw::rescaleKeepingXRange;
    const bool plotChanged = after.gridLines != before.gridLines || after.textAnnotations != before.textAnnotations ||
                             after.shadeStatusRuns != before.shadeStatusRuns;
    // Rescales outrank a new layout, and a new layout outranks changes to the plot alone.
    if (layOut) return OptionsRedraw::repaint;
    if (plotChanged) return OptionsRedraw::redrawPlot;
    if (after.cursorLine != before.cursorLine) return OptionsRedraw::eraseCursorLine;
    return OptionsRedraw::none;
}
