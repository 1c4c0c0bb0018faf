#include "analysis/titles/GraphNames.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

void ApplyGraphNames(CGraphWnd& window, const std::vector<SlotName>& names)
{
    for (const SlotName& entry : names) {
        CGraphSeries* series = window.Plot().GetSeries(entry.slot);
        if (!series || series->Values().name == entry.name) continue;
        series->Values().name = entry.name;
        series->Channel().titleModified = 1;
    }
    window.RedrawLegend();
}
