/*
 * Adapts a graph window to the export window interface by forwarding each query to the window's
 * plot, its labels or its presentation. Only IsSampleShown does more than forward: it first maps
 * the series to a slot, then asks the presentation about that slot.
 */
#include "analysis/export/GraphExportWindow.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

int CGraphExportWindow::XAxisMode() const { return window_.Plot().xAxisMode; }

int CGraphExportWindow::FormatXText(int32_t x, std::string& timeText, std::string& dateText) const
{
    return window_.Labels().FormatXText(x, timeText, dateText);
}

bool CGraphExportWindow::IsSampleShown(const CGraphSeries& series, int32_t index) const
{
    int slot = window_.Plot().ActiveSlot();
    // There is no break, so when the series sits in several slots the highest slot wins.
    for (int s = 0; s < window_.Plot().SlotCount(); ++s)
        if (window_.Plot().GetSeries(s) == &series) slot = s;
    return window_.Presentation().IsPointShown(series.Values(), slot, index);
}

int CGraphExportWindow::SlotCount() const { return window_.Plot().SlotCount(); }

const CGraphSeries* CGraphExportWindow::GetSeries(int slot) const { return window_.Plot().GetSeries(slot); }

bool CGraphExportWindow::IsSeriesMasked(int slot) const { return window_.Plot().IsSeriesMasked(slot); }

int32_t CGraphExportWindow::VisibleStart() const { return window_.Plot().extent.visibleStart; }

int32_t CGraphExportWindow::VisibleEnd() const { return window_.Plot().extent.visibleEnd; }
