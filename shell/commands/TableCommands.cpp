/*
 * Maps the eight table modes onto the active child view, with each mode's index standing for its
 * command id in one array. It also handles the table-position toggle and the toolbar combos'
 * choices. ChooseDataView shows modes 0 and 7 directly, but routes modes 1 to 6 through their
 * command actions, and so through ShowTableMode.
 */
#include "shell/commands/TableCommands.h"

#include <QAction>

#include "shell/commands/FrameServices.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"

namespace {

// An entry's index is the table mode passed to ShowTable, so this order must match the view's
// modes.
constexpr int kTableModeCommands[8] = {cmd::kCursorValues, cmd::kTabularData,   cmd::kTabularAllData,
                                       cmd::kDataSummary,  cmd::kAllDataSummary, cmd::kStatistics,
                                       cmd::kStatisticsAll, cmd::kReport};

// Index of cmd::kReport in the array above.
constexpr int kReportMode = 7;

}  // namespace

void CTableCommands::Register(CCommandActions& commands)
{
    for (int mode = 0; mode < 8; ++mode)
        commands.SetHandler(kTableModeCommands[mode], [this, mode] { ShowTableMode(mode); });
    commands.SetHandler(cmd::kTablePosition, [this] { OnToggleTablePosition(); });
}

void CTableCommands::ShowTableMode(int mode)
{
    IChildView* view = frame_.GetActiveChildView();
    if (!view) return;
    view->ShowTable(mode);
    frame_.UpdateMenuState();
}

void CTableCommands::OnToggleTablePosition()
{
    if (IChildView* view = frame_.GetActiveChildView()) view->ToggleTablePosition();
}

void CTableCommands::ChooseDataView(int mode)
{
    IChildView* view = frame_.GetActiveChildView();
    // Mode 0 refreshes the menu state, and the report does not. Negative modes and modes above 7
    // are ignored. Example: mode 3 triggers the kDataSummary action, whose handler calls
    // ShowTableMode(3).
    if (mode == 0) {
        if (view) view->ShowTable(0);
        frame_.UpdateMenuState();
    } else if (mode == kReportMode) {
        if (view) view->ShowTable(kReportMode);
    } else if (mode > 0 && mode < kReportMode) {
        frame_.Commands().Action(kTableModeCommands[mode])->trigger();
    }
}

void CTableCommands::ChooseSeries(int slot)
{
    IChildView* view = frame_.GetActiveChildView();
    // Without an active view neither the series nor the combo changes.
    if (!view) return;
    view->SetActiveSeries(slot);
    frame_.RefreshSeriesCombo();
}
