// The main frame's configuration commands and the logger set-up wizard.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/LibraryContext.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/AppConfigGlobal.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/TarnelDoc.h"

namespace {

const uint8_t* RightsTable()
{
    int size = 0;
    // The signed-in user's rights table, passed to the libraries; null when there is no account
    // list.
    return g_userAccounts ? g_userAccounts->GetRightsTable(size) : nullptr;
}

// With no account list every right is granted; otherwise any nonzero answer from the list counts
// as granted.
bool HasRight(int program, int item) { return !g_userAccounts || g_userAccounts->HasRight(program, item) != 0; }

void ShowInState(CChildFrame& child, int state)
{
    // State 1 shows the window minimised, 2 maximised, anything else normal.
    if (state == 1)
        child.showMinimized();
    else if (state == 2)
        child.showMaximized();
    else
        child.showNormal();
}

}  // namespace

void CMainFrame::BindConfigurationCommands()
{
    CCommandActions& c = *commands_;
    // The wizard and configuration commands each have a menu id and a button id bound to the same
    // handler; the export and file commands are bound at the end.
    c.SetHandler(cmd::kConfigureLoggerWizard, [this] { OnConfigureLoggerWizard(); });
    c.SetHandler(cmd::kConfigureLoggerButton, [this] { OnConfigureLoggerWizard(); });
    c.SetHandler(cmd::kConfiguration, [this] { OnConfiguration(); });
    c.SetHandler(cmd::kConfigurationButton, [this] { OnConfiguration(); });
    c.SetHandler(cmd::kAdvancedConfiguration, [this] { OnAdvancedConfiguration(); });
    c.SetHandler(cmd::kTransducers, [this] { OnTransducers(); });
    BindExportCommands();
    BindFileCommands();
}

void CMainFrame::OnConfigureLoggerWizard()
{
    // Requires a loaded configuration and the listed right.
    if (!g_appConfig || !HasRight(2, 10)) return;
    LoggerParamLibrary().QuilletWizardUpload(this, LibraryContextBlock(), RightsTable(), *g_appConfig, iconList_.get(), 0,
                                             0);
}

// The library edits the configuration object itself, so the default period is remembered
// before it runs.
void CMainFrame::OnConfiguration()
{
    if (!g_appConfig) return;
    const DefaultPeriod before = DefaultPeriod::Of(g_appConfig->GetSystemSettings());
    // A true result means the library changed the configuration; only then are the settings
    // reloaded and compared with the period remembered before.
    if (ConfigLibrary().AmbrelDLLDisplayViewSimple(*g_appConfig, LibraryContextBlock(), RightsTable(), 0))
        ReloadConfiguration(before);
}

void CMainFrame::OnAdvancedConfiguration()
{
    if (!g_appConfig) return;
    const DefaultPeriod before = DefaultPeriod::Of(g_appConfig->GetSystemSettings());
    if (ConfigLibrary().AmbrelDLLDisplayViewAdvanced(*g_appConfig, LibraryContextBlock(), RightsTable(), 0))
        ReloadConfiguration(before);
}

void CMainFrame::ReloadConfiguration()
{
    // The period read before the reload is the one compared against.
    if (g_appConfig) ReloadConfiguration(DefaultPeriod::Of(g_appConfig->GetSystemSettings()));
}

void CMainFrame::ReloadConfiguration(const DefaultPeriod& before)
{
    if (!g_appConfig) return;
    // The settings are reloaded and the display settings reset before the new default period is
    // read.
    g_appConfig->Initialise();
    g_appConfig->ResetDisplaySettings();
    const DefaultPeriod after = DefaultPeriod::Of(g_appConfig->GetSystemSettings());
    // The request takes the new default period only when it differs; an equal period leaves
    // whatever the request already holds.
    if (!(after == before)) after.CopyInto(request_);

    CChildFrame* active = GetActiveChildFrame();
    if (!active) return;
    active->GetDocument().ClearDefaultVolumeUnit();
    // The active window is shown normally during the update and is then returned to its former
    // show state.
    const int shownAs = active->GetShowState();
    active->showNormal();
    // Every window once, starting at the active one and going round the window list.
    const bool statusBarShown = (g_appConfig->GetDisplaySettings().U8(DisplaySettings::kOptionBits) & 2) != 0;
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    const qsizetype first = windows.indexOf(active);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // The modulo wraps around the list: with four windows and the active one at index 2, the
        // order is 2, 3, 0, 1.
        auto* child = qobject_cast<CChildFrame*>(windows[(first + i) % windows.size()]);
        if (!child || child->IsClosing()) continue;
        child->UpdateStatusBarVisibility(statusBarShown);
        if (child->GetView()) child->GetView()->ApplyDisplaySettings();
    }
    if (active->GetShowState() != shownAs) ShowInState(*active, shownAs);
}
