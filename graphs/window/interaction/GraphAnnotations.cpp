/*
 * Turns changes to the active series' texts into stale marks on the plot: an added text marks only
 * the texts layer, a deleted one the whole image, and only when asked.
 */
#include "graphs/window/interaction/GraphAnnotations.h"

#include <algorithm>

#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/StaleParts.h"
#include "graphs/window/interaction/TextCommands.h"

GraphAnnotations::GraphAnnotations(PlotState& plot, TextCommands& texts) : plot_(plot), texts_(texts) {}

int GraphAnnotations::AddTextAnnotation(const std::string& text, int32_t time, float value, int colourIndex)
{
    // Any nonzero result from the text commands is reported as 255.
    if (texts_.Add(text, time, value, colourIndex) != 0) return 255;
    RedrawAnnotations();
    return 0;
}

bool GraphAnnotations::DeleteTextAnnotation(int position, bool repaint)
{
    if (!texts_.Delete(position)) return false;
    if (repaint) plot_.Invalidate(staleParts::image);
    return true;
}

void GraphAnnotations::RedrawAnnotations()
{
    const int slot = plot_.ActiveSlot();
    if (slot < 0 || !texts_.Shown() || plot_.IsSeriesMasked(slot)) return;
    plot_.Invalidate(staleParts::texts);
}

int GraphAnnotations::ActiveTextDepth() const
{
    int depth = -1;
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int shownSlot;
        if (plot_.ShownEntry(entry, shownSlot) && !plot_.GetSeriesAxis(shownSlot)->masked) ++depth;
    }
    // Counts every unmasked shown series less one, never below 0: three give 2.
    return std::max(depth, 0);
}
