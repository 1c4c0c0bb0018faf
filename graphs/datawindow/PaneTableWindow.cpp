/*
 * Answers each table query by forwarding it to the pane graph window's plot, options, labels,
 * presentation or zoom state. It keeps nothing of its own besides the window reference, so every
 * answer reflects the window as it stands at the call.
 */
#include "graphs/datawindow/PaneTableWindow.h"

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

int CPaneTableWindow::XAxisMode() const { return window_.Plot().xAxisMode; }

int CPaneTableWindow::TableDateMode() const { return window_.Options().tableDateMode; }

int CPaneTableWindow::FormatXText(int32_t x, std::string& timeText, std::string& dateText) const
{
    return window_.Labels().FormatXText(x, timeText, dateText);
}

int CPaneTableWindow::SlotCount() const { return window_.Plot().SlotCount(); }

// A negative slot gives null here, false from SlotMasked and an empty string from SlotUnitsText
// without touching the plot, so -1 for "no active series" can be passed straight in.
CGraphSeries* CPaneTableWindow::SlotSeries(int slot) const { return slot >= 0 ? window_.Plot().GetSeries(slot) : nullptr; }

bool CPaneTableWindow::SlotMasked(int slot) const { return slot >= 0 && window_.Plot().IsSeriesMasked(slot); }

int CPaneTableWindow::SlotIcon(int slot) const { return window_.GetSlotIconIndex(slot); }

std::string CPaneTableWindow::SlotUnitsText(int slot) const
{
    return slot >= 0 ? window_.Presentation().GetUnitsText(slot) : std::string();
}

int CPaneTableWindow::ActiveSlot() const { return window_.Plot().ActiveSlot(); }

std::vector<int> CPaneTableWindow::SlotOrder() const
{
    // Keeps the plot's display order but drops negative entries and empty slots: an order of {2,
    // -1, 0} with slot 0 empty yields {2}.
    std::vector<int> occupied;
    for (int slot : window_.Plot().Order())
        if (slot >= 0 && window_.Plot().GetSeries(slot)) occupied.push_back(slot);
    return occupied;
}

void CPaneTableWindow::ResetYZoom() { window_.Zoom().ResetYZoom(); }
