/*
 * Serves the export interface from a plot state, its own copy of the plot texts and a series
 * presentation; every query but IsSampleShown is a single forward.
 */
#include "analysis/export/PlotExportWindow.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesPresentation.h"

int CPlotExportWindow::XAxisMode() const { return plot_.xAxisMode; }

int CPlotExportWindow::FormatXText(int32_t x, std::string& timeText, std::string& dateText) const
{
    return texts_.FormatXText(x, timeText, dateText);
}

bool CPlotExportWindow::IsSampleShown(const CGraphSeries& series, int32_t index) const
{
    // Falls back to the active slot; the loop below replaces it with the last slot whose series is
    // this very object, compared by address.
    int slot = plot_.ActiveSlot();
    for (int s = 0; s < plot_.SlotCount(); ++s)
        if (plot_.GetSeries(s) == &series) slot = s;
    return presentation_.IsPointShown(series.Values(), slot, index);
}

int CPlotExportWindow::SlotCount() const { return plot_.SlotCount(); }

const CGraphSeries* CPlotExportWindow::GetSeries(int slot) const { return plot_.GetSeries(slot); }

bool CPlotExportWindow::IsSeriesMasked(int slot) const { return plot_.IsSeriesMasked(slot); }

int32_t CPlotExportWindow::VisibleStart() const { return plot_.extent.visibleStart; }

int32_t CPlotExportWindow::VisibleEnd() const { return plot_.extent.visibleEnd; }
