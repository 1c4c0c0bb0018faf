// What the frames ask of a graph window's view: its slots and the graph window's state, and the
// operations their commands carry out on the active window.
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/view/ScopedWaitCursor.h"
#include "graphs/view/TarnelView.h"
#include "graphs/view/ViewShell.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

// Empty slots are skipped, so each entry carries its own slot number and a position in the vector
// can differ from the slot. The values and channel pointers are addresses of the series' own
// members.
std::vector<SlotSeries> CTarnelView::Slots() const
{
    std::vector<SlotSeries> out;
    for (int slot = 0; slot < graph_->Plot().SlotCount(); ++slot) {
        CGraphSeries* series = graph_->Plot().GetSeries(slot);
        if (series)
            out.push_back({slot, &series->Values(), &series->Channel(), graph_->Presentation().GetUnitsText(slot)});
    }
    return out;
}

void CTarnelView::SetXAxisMode(int mode) { graph_->Slots().SetXAxisMode(mode); }

int CTarnelView::EffectiveMouseMode() const { return graph_->Interaction().MouseModes().EffectiveMode(); }

void CTarnelView::VisibleRange(int64_t& start, int64_t& end) const
{
    start = graph_->Plot().extent.visibleStart;
    end = graph_->Plot().extent.visibleEnd;
}

// SetSnapToSamples is given the plot's x-axis mode as it reads after SetXAxisMode(0) has run, so
// this order matters. The cursor values table (mode 0) is then shown without a forced rebuild.
void CTarnelView::ResetToDefaults(bool snapToSamples)
{
    graph_->Slots().SetXAxisMode(0);
    graph_->SetGraphType(0);
    graph_->Options().SetSnapToSamples(snapToSamples, graph_->Plot().xAxisMode);
    graph_->Options().tableDateMode = 1;
    ShowCursorValuesTable(false);
}

void CTarnelView::SetActiveSeries(int slot) { graph_->SetActiveSeries(slot); }

void CTarnelView::EnableDrawing(bool enable) { graph_->EnableDrawing(enable); }

void CTarnelView::EnableTextMenu(bool allowed) { graph_->Options().textMenu = allowed; }

// Stops at the first occupied slot whose annotations fail to save and returns false, with the
// write-on-close flag left as it was. The flag is cleared only after every occupied slot has
// saved.
bool CTarnelView::SaveAnnotationsOnClose(bool mayStayOpen)
{
    for (int slot = 0; slot < graph_->Plot().SlotCount(); ++slot)
        if (graph_->Plot().GetSeries(slot) && !graph_->SaveAnnotations(slot, mayStayOpen)) return false;
    graph_->SetWriteAnnotationsOnClose(false);
    return true;
}

int CTarnelView::PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title)
{
    return printing_.PrintDocument(printer, settings, title);
}

void CTarnelView::BeginPrintPreview() { printing_.OnPrintPreview(); }

void CTarnelView::EndPrintPreview() { printing_.OnEndPrintPreview(); }

// The wait cursor lasts until the load returns. The leading :: calls the free function of the same
// name, which this member would otherwise hide, and hands it the view itself and the shell.
int CTarnelView::LoadChannelFileSet(const FileSetRequest& request)
{
    ScopedWaitCursor waitCursor;
    return ::LoadChannelFileSet(request, *this, shell_);
}

int CTarnelView::InstallSeries(std::shared_ptr<CGraphSeries> series, int& slot)
{
    return graph_->InstallSeries(std::move(series), slot);
}

// An empty slot does nothing. The averaging and daily-window switches are stored as numbers, and
// any nonzero value counts as on.
void CTarnelView::ReprocessSeries(int slot)
{
    CGraphSeries* series = graph_->Plot().GetSeries(slot);
    if (!series) return;
    const ChannelSetup& c = series->Channel();
    graph_->ReprocessSeries(series->Values(), series->Channel(), c.averagingOn != 0, c.averagingInterval,
                            c.dailyWindowOn != 0, c.dailyWindowStart, c.dailyWindowEnd);
}

// Resets the active slot's axis, then refreshes the tables without forcing a rebuild. RebuildTable
// runs the same refresh with force set.
void CTarnelView::ResetCurrentSlot()
{
    graph_->Slots().ResetAxis(graph_->Plot().ActiveSlot(), true, true);
    RefreshTables(graph_->Plot().ActiveSlot(), false);
}

void CTarnelView::RebuildTable() { RefreshTables(graph_->Plot().ActiveSlot(), true); }

bool CTarnelView::IsCursorLineShown() const { return graph_->Options().cursorLine; }

// The line is erased only when it is being hidden and is shown now, and while the option still
// reads as shown.
void CTarnelView::ShowCursorLine(bool shown)
{
    if (!shown && graph_->Options().cursorLine) graph_->EraseCursorLine();
    graph_->Options().cursorLine = shown;
}

// The offset a comes off every value and off the stored minimum and maximum, so the range stays
// consistent. For example, values 5 and 8 with a = 2 become 3 and 6. The upper limit line is
// switched off, the lower one is set at b, and the axis is reset for the slot.
void CTarnelView::ShiftActiveSeries(double a, double b)
{
    const int slot = graph_->Plot().ActiveSlot();
    CGraphSeries* series = graph_->Plot().GetSeries(slot);
    if (!series) return;
    // The shifted values are no longer those of any file.
    series->Channel().origin = SeriesOrigin::madeByTool;
    SeriesValues& v = series->Values();
    for (float& value : v.values) value = float(value - a);
    v.minimum = float(v.minimum - a);
    v.maximum = float(v.maximum - a);
    v.limitLines[SeriesValues::upperLine].on = 0;
    series->SetLimitLine(SeriesValues::lowerLine, float(b), true, "");
    graph_->Slots().ResetAxis(slot, false, true);
}
