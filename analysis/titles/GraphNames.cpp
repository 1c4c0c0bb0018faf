#include "analysis/titles/GraphNames.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"

// Renames series slot by slot. Empty slots and unchanged names are skipped, and the picture is
// marked stale once, only if a name changed.
void ApplyGraphNames(PlotState& plot, const std::vector<SlotName>& names)
{
    bool renamed = false;
    for (const SlotName& entry : names) {
        CGraphSeries* series = plot.GetSeries(entry.slot);
        if (!series || series->Values().name == entry.name) continue;
        series->Values().name = entry.name;
        series->Channel().titleModified = 1;
        renamed = true;
    }
    if (renamed) plot.Invalidate(staleParts::image);
}
