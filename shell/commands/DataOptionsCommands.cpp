/*
 * Handles the Data Options commands on the series in the active graph window's active slot. Each
 * handler finds the view, graph window and series through ActiveSeries, checks its right first,
 * runs a modal dialog and does nothing more unless the user presses OK. After OK, a dialog that
 * reports a change resets the Y zoom or rescales the axes and then rebuilds the view's table and
 * the menus through Refresh; an OK with no change only redraws. The logger-parameter display needs
 * no right and only reads the header file beside the series' data file.
 */
#include "shell/commands/DataOptionsCommands.h"

#include "analysis/flags/DataFlags.h"
#include "analysis/flags/DataFlagsDialog.h"
#include "analysis/graphoptions/TimesDlg.h"
#include "analysis/graphoptions/UnitsLimitsDlg.h"
#include "analysis/graphoptions/YAxisScalingDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/settings/LibrarySettingsFromConfig.h"
#include "graphs/window/plot/PlotState.h"

CDataOptionsCommands::CDataOptionsCommands(IFrameServices& frame, AppContext& context) : frame_(frame), context_(context) {}

void CDataOptionsCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kUnitsLimits, [this] { OnUnitsLimits(); });
    commands.SetHandler(cmd::kTimes, [this] { OnTimes(); });
    commands.SetHandler(cmd::kScaling, [this] { OnScaling(); });
    commands.SetHandler(cmd::kLoggerParameters, [this] { OnShowHeaderParameters(); });
    commands.SetHandler(cmd::kBadDataFlags, [this] { OnBadDataFlags(); });
    commands.SetHandler(cmd::kHighlightDataFlags, [this] { OnHighlightDataFlags(); });
}

// All three out pointers are always written, null from the first missing link on, so callers may
// use those already set only when this returns true.
bool CDataOptionsCommands::ActiveSeries(IChildView*& view, CGraphWnd*& graph, CGraphSeries*& series) const
{
    view = frame_.GetActiveChildView();
    graph = view ? view->GraphWindow() : nullptr;
    // The active slot may hold no series, in which case this is null and the call fails.
    series = graph ? graph->Plot().GetSeries(graph->Plot().ActiveSlot()) : nullptr;
    return series != nullptr;
}

void CDataOptionsCommands::Refresh(IChildView& view)
{
    view.RebuildTable();
    frame_.UpdateFrameMenus();
}

void CDataOptionsCommands::OnUnitsLimits()
{
    IChildView* view;
    CGraphWnd* graph;
    CGraphSeries* series;
    // The right is checked before any lookup, so a user without it never reaches the window
    // search.
    if (!context_.UserRights().Allows(Rights::UnitsLimits) || !ActiveSeries(view, graph, series)) return;
    // With no unit table for the active window, the command ends without a message.
    const CUnitTable* units = frame_.GetActiveUnitTable();
    if (!units) return;
    CUnitsLimitsDlg dialog(*series, graph->Plot().GetSeriesAxis(graph->Plot().ActiveSlot()), *units, context_.Words(),
                           context_.Prompts(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // A change resets the Y zoom and refreshes the table and menus; OK without a change only
    // redraws the whole graph.
    if (dialog.Changed()) {
        graph->Zoom().ResetYZoom();
        Refresh(*view);
    } else {
        graph->Redraw(redrawAll);
    }
}

void CDataOptionsCommands::OnTimes()
{
    IChildView* view;
    CGraphWnd* graph;
    CGraphSeries* series;
    if (!context_.UserRights().Allows(Rights::Times) || !ActiveSeries(view, graph, series)) return;
    CTimesDlg dialog(*graph, *series, context_.Words(), context_.Prompts(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.Changed()) {
        // A change of times rescales the axes instead of resetting the zoom, then refreshes as
        // above.
        graph->RescaleAxes();
        Refresh(*view);
    } else {
        graph->Redraw(redrawAll);
    }
}

void CDataOptionsCommands::OnScaling()
{
    IChildView* view;
    CGraphWnd* graph;
    CGraphSeries* series;
    if (!context_.UserRights().Allows(Rights::Scaling) || !ActiveSeries(view, graph, series)) return;
    SeriesAxis* axis = graph->Plot().GetSeriesAxis(graph->Plot().ActiveSlot());
    if (!axis) return;
    CYAxisScalingDlg dialog(*series, *axis, context_.Words(), context_.Prompts(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // After OK the Y zoom is reset whether or not anything changed, and the table and menus are
    // left as they are.
    graph->Zoom().ResetYZoom();
}

void CDataOptionsCommands::OnShowHeaderParameters()
{
    IChildView* view;
    CGraphWnd* graph;
    CGraphSeries* series;
    if (!ActiveSeries(view, graph, series)) return;
    std::string headerPath = series->Channel().dataPath;
    // An empty data path is left alone: back() on an empty string is undefined.
    if (headerPath.empty()) return;
    // The header shares the data file's name except for its last character, so "A0004001.01D"
    // becomes "A0004001.01H".
    headerPath.back() = 'H';
    context_.LoggerParams().QuilletDisplayParamsFromDataHeaderFile(
        frame_.DialogParent(), context_.LibraryBlock(), context_.UserRights().Table(),
        LoggerParamSettingsFrom(context_.Config(), context_.Words(), context_.Prompts()), &frame_.GetIconList(),
        headerPath, series->Values().baseTime);
}

// Bad-data flags and highlight flags share one dialog and differ only in the mode passed.
void CDataOptionsCommands::OnBadDataFlags() { ShowDataFlagsDialog(dataFlagBad); }

void CDataOptionsCommands::OnHighlightDataFlags() { ShowDataFlagsDialog(dataFlagHighlight); }

void CDataOptionsCommands::ShowDataFlagsDialog(int mode)
{
    IChildView* view;
    CGraphWnd* graph;
    CGraphSeries* series;
    // Besides the right and an active series, the series must have been read from a logger
    // channel.
    if (!context_.UserRights().Allows(Rights::DataFlags) || !ActiveSeries(view, graph, series) ||
        !series->Channel().ReadFromLoggerChannel())
        return;
    // The region is the visible part of the x extent, turned into seconds by RegionSecond from its
    // base time, with the high-rate flag set when the x-axis mode is 1.
    const bool highRate = graph->Plot().xAxisMode == 1;
    const XExtent& extent = graph->Plot().extent;
    CDataFlagsDialog dialog(graph->Plot(), RegionSecond(highRate, extent.baseTime, extent.visibleStart),
                            RegionSecond(highRate, extent.baseTime, extent.visibleEnd), uint16_t(mode),
                            context_.Words(), context_.Prompts(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // Only the slots whose flags changed are read again, then one full redraw and a table refresh
    // follow.
    for (int slot : dialog.ChangedSlots()) graph->ReloadSeries(slot);
    graph->Redraw(redrawAll);
    Refresh(*view);
}
