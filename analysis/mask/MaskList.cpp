#include "analysis/mask/MaskList.h"

#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

std::vector<MaskRow> ListMaskRows(const CGraphWnd& window)
{
    std::vector<MaskRow> rows;
    for (int slot = 0; slot < window.Plot().SlotCount(); ++slot) {
        const CGraphSeries* series = window.Plot().GetSeries(slot);
        if (!series) continue;
        rows.push_back({slot, FormatText("%d - %s", {slot + 1, series->Values().name}), !window.Plot().IsSeriesMasked(slot)});
    }
    return rows;
}

void ApplyMaskRows(CGraphWnd& window, const std::vector<MaskRow>& rows)
{
    for (const MaskRow& row : rows) window.Plot().SetSeriesMasked(row.slot, !row.shown);
}
