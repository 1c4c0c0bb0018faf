// The configuration reloaded and applied to every open graph window.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "datastore/settings/AppConfig.h"
#include "shell/app/AppContext.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/TarnelDoc.h"

namespace {

// Reloads the configuration and applies the display settings to each open child window. The
// default period is passed to the opening commands only when it differs from the one the caller
// captured before. The active window is shown normal while the windows are updated. Updating goes
// from the active window round the window list, skipping windows that are closing. The active
// window is then restored to its earlier state: 1 minimised, 2 maximised, any other value normal.
void ShowInState(CChildFrame& child, int state)
{
    if (state == 1)
        child.showMinimized();
    else if (state == 2)
        child.showMaximized();
    else
        child.showNormal();
}

}  // namespace

void CMainFrame::ReloadConfiguration(const DefaultPeriod& before)
{
    CAppConfig& config = context_.Config();
    config.Initialise();
    config.ResetDisplaySettings();
    const DefaultPeriod after = DefaultPeriod::Of(config.GetSystemSettings());
    if (!(after == before)) modules_->Opening().TakeDefaultPeriod(after);

    CChildFrame* active = GetActiveChildFrame();
    if (!active) return;
    active->GetDocument().ClearDefaultVolumeUnit();
    const int shownAs = active->GetShowState();
    active->showNormal();
    // Every window once, starting at the active one and going round the window list.
    const bool statusBarShown = (config.GetDisplaySettings().U8(DisplaySettings::kOptionBits) & 2) != 0;
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    const qsizetype first = windows.indexOf(active);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // With first as the active window's index, (first + i) modulo the count visits each index
        // once. For example, 4 windows with the active one at 2 are visited in the order 2, 3, 0,
        // 1.
        auto* child = qobject_cast<CChildFrame*>(windows[(first + i) % windows.size()]);
        if (!child || child->IsClosing()) continue;
        child->UpdateStatusBarVisibility(statusBarShown);
        if (child->GetView()) child->GetView()->ApplyDisplaySettings();
    }
    if (active->GetShowState() != shownAs) ShowInState(*active, shownAs);
}
