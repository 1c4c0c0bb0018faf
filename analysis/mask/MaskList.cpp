/*
 * Moves the plot's per-slot mask flags to and from MaskRow values: ListMaskRows reads one row for
 * each slot that holds a series, and ApplyMaskRows writes the flag back for every row given.
 */
#include "analysis/mask/MaskList.h"

#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

std::vector<MaskRow> ListMaskRows(const PlotState& plot)
{
    std::vector<MaskRow> rows;
    for (int slot = 0; slot < plot.SlotCount(); ++slot) {
        const CGraphSeries* series = plot.GetSeries(slot);
        if (!series) continue;
        // Labels count from 1, so slot 0 shows as "1 - name"; shown is the inverse of the mask
        // flag.
        rows.push_back({slot, FormatText("%d - %s", {slot + 1, series->Values().name}), !plot.IsSeriesMasked(slot)});
    }
    return rows;
}

void ApplyMaskRows(PlotState& plot, const std::vector<MaskRow>& rows)
{
    for (const MaskRow& row : rows) plot.SetSeriesMasked(row.slot, !row.shown);
}
