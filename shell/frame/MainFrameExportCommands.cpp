// The main frame's export commands: Export Data, Export Data Table, Open Data Table as CSV or
// text and the export button's pop-up, and the export of series the table pane calls.
#include <QAction>
#include <QCursor>
#include <memory>
#include <optional>

#include "analysis/dialogs/SaveFileChooser.h"
#include "analysis/export/ExportCommands.h"
#include "analysis/export/ExportSeries.h"
#include "analysis/export/GraphExportWindow.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFromConfig.h"
#include "datastore/users/UserAccounts.h"
#include "graphs/series/DatabaseTitleSource.h"
#include "graphs/tables/TableExport.h"
#include "shell/AppConfigGlobal.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameProfileExport.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"

namespace {

// Binds the export commands and the series export hook the table pane calls, all of which work on
// the active child view's graph window. RunExport builds one command's context on the stack and
// hands it to a command lambda: the graph window wrapper, a table adapter over the view, the
// export settings, two letters, an icon and a save-file chooser. Every pointer in that context
// therefore lives only for that call. Site names come from location databases that are opened
// lazily and held per export. A missing right or a missing graph window makes each command return
// without running.
constexpr int kTypeIcon = 101;

// With no user accounts loaded this allows export for everyone; otherwise the answer is right (3,
// 12) of the current user.
bool MayExport() { return !g_userAccounts || g_userAccounts->HasRight(3, 12) != 0; }

// The zone and location databases the layouts name sites from, opened when a layout first
// asks for a name, so that layouts without names never open them.
class CExportSiteNames : public ISiteTitleSource {
public:
    std::optional<std::string> ZoneName(const std::string& zoneCode) override { return Names().ZoneName(zoneCode); }
    std::optional<std::string> LocationName(const std::string& siteCode) override
    {
        return Names().LocationName(siteCode);
    }
    std::optional<std::string> ChannelText(const std::string& siteCode, int channel) override
    {
        return Names().ChannelText(siteCode, channel);
    }

private:
    // Opens both databases on the first call only and reuses names_ afterwards. Without a
    // configuration, zones_ and locations_ stay empty and the title source is built over two null
    // pointers. How names resolve in that case rests on CDatabaseTitleSource.
    CDatabaseTitleSource& Names()
    {
        if (!names_) {
            if (g_appConfig) {
                const std::string folder = g_appConfig->GetDataFolder();
                const DatabaseSourceSettings source = DatabaseSourceFromConfig(*g_appConfig);
                const LocationDefaults defaults = LocationDefaultsFromConfig(*g_appConfig);
                zones_ = CLocationDb::OpenZones(folder, false, nullptr, source, defaults);
                locations_ = CLocationDb::OpenLocations(folder, false, nullptr, false, source, defaults);
            }
            names_ = std::make_unique<CDatabaseTitleSource>(zones_.get(), locations_.get());
        }
        return *names_;
    }

    // Declared before names_, so they are destroyed after it; names_ holds raw pointers into them.
    std::unique_ptr<CLocationDb> zones_;
    std::unique_ptr<CLocationDb> locations_;
    std::unique_ptr<CDatabaseTitleSource> names_;
};

// The settings of one export, taken from the configuration.
class CExportSources {
public:
    // settings.names points at this object's own names_, which is why copying is deleted: a copy's
    // settings would still point at the original's names. Without a configuration, the date order
    // and site code widths keep their defaults.
    CExportSources()
    {
        settings.names = &names_;
        if (!g_appConfig) return;
        settings.dateOrder = g_appConfig->GetSystemSettings().U8(SystemSettings::kDateOrder);
        settings.siteCodeWidth1 = g_appConfig->GetSiteCodeWidth1();
        settings.siteCodeWidth2 = g_appConfig->GetSiteCodeWidth2();
    }
    CExportSources(const CExportSources&) = delete;
    CExportSources& operator=(const CExportSources&) = delete;

    ExportSettings settings;

private:
    CExportSiteNames names_;
};

// The active view's table as the table commands see it.
class CViewTableExport : public ITableExportView {
public:
    explicit CViewTableExport(IChildView& view) : view_(view) {}
    // Only table modes 1 to 4 count as a data table; mode 0 and any other value do not.
    bool IsDataTableMode() const override { return view_.TableMode() >= 1 && view_.TableMode() <= 4; }
    bool ExportTable(const std::string& path, bool csv, int32_t start, int32_t end) override
    {
        return view_.ExportTable(path, csv, start, end);
    }
    std::string GetTableTitle() const override { return view_.TableTitle(); }

private:
    IChildView& view_;
};

}  // namespace

// The destroyed connection installs an empty callback, so the installed hook no longer holds a
// lambda capturing this frame once the frame is gone.
void CMainFrame::BindExportCommands()
{
    CCommandActions& c = *commands_;
    c.SetHandler(cmd::kExportData, [this] { OnExportData(); });
    c.SetHandler(cmd::kExportDataTable, [this] { OnExportDataTable(); });
    c.SetHandler(cmd::kOpenTableAsCsv, [this] { OnOpenTableAsCsv(); });
    c.SetHandler(cmd::kOpenTableAsText, [this] { OnOpenTableAsText(); });
    c.SetHandler(cmd::kExportButton, [this] { OnExportMenu(); });
    // Each call builds a fresh CExportSources, so the location databases are opened at most once
    // per exported series and closed when it returns. The hook returns false when there is no
    // active view or graph window.
    InstallSeriesExport([this](int type, const std::string& path, const CGraphSeries& series, int32_t firstTime,
                               int32_t firstIndex, int32_t count) {
        IChildView* view = GetActiveChildView();
        CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
        if (!graph) return false;
        const CGraphExportWindow window(*graph);
        const CExportSources sources;
        return ExportSeries(type, path, window, series, firstTime, firstIndex, count, sources.settings);
    });
    connect(this, &QObject::destroyed, [] { InstallSeriesExport({}); });
    // A profile exporter is created only when the frame started in profile-export mode.
    if (startMode_ == modeProfileExport) profileExport_ = std::make_unique<CFrameProfileExport>();
}

// The chooser is not owned here; setting null makes RunExport fall back to its own dialog chooser.
void CMainFrame::SetSaveFileChooser(ISaveFileChooser* chooser) { saveFileChooser_ = chooser; }

// Returns false without running the command when the right is missing or the active view has no
// graph window; otherwise it returns the command's result. The context points at locals of this
// call (window, table, dialogChooser and the settings' names), so the command must not keep them
// past its return.
template <typename Command>
bool CMainFrame::RunExport(Command&& command)
{
    IChildView* view = GetActiveChildView();
    CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
    if (!MayExport() || !graph) return false;
    CSaveFileDialog dialogChooser;
    const CGraphExportWindow window(*graph);
    CViewTableExport table(*view);
    const CExportSources sources;
    ExportCommandContext context;
    context.allowed = true;
    context.window = &window;
    context.view = &table;
    context.settings = sources.settings;
    if (g_appConfig) {
        // The two letters are read from consecutive bytes of the system settings, starting at
        // kExportLetters.
        context.sliLetter1 = char(g_appConfig->GetSystemSettings().U8(SystemSettings::kExportLetters));
        context.sliLetter2 = char(g_appConfig->GetSystemSettings().U8(SystemSettings::kExportLetters + 1));
    }
    context.typeIcon = iconList_->Icon(kTypeIcon);
    // A chooser set through SetSaveFileChooser takes precedence over the local dialog.
    context.chooser = saveFileChooser_ ? saveFileChooser_ : &dialogChooser;
    context.parent = this;
    return command(context);
}

void CMainFrame::OnExportData()
{
    RunExport([this](const ExportCommandContext& context) {
        // The cursor line state is restored whatever the export did, and the lambda always reports
        // success.
        SaveCursorLineState();
        ::OnExportData(context);
        RestoreCursorLineState();
        return true;
    });
}

void CMainFrame::OnExportDataTable()
{
    RunExport([](const ExportCommandContext& context) { return ::OnExportDataTable(context); });
}

void CMainFrame::OnOpenTableAsCsv() { OpenTableWithShell(true); }

void CMainFrame::OnOpenTableAsText() { OpenTableWithShell(false); }

bool CMainFrame::OpenTableWithShell(bool csv)
{
    return RunExport([csv](const ExportCommandContext& context) {
        return ::OpenTableWithShell(context, csv, UserTableFolder());
    });
}

// Checks the right and the active view itself, because this command does not go through RunExport.
// The pop-up appears at the mouse position, titled with the view's table title, and offers the
// four export actions.
void CMainFrame::OnExportMenu()
{
    IChildView* view = GetActiveChildView();
    if (!MayExport() || !view) return;
    CCommandActions& c = *commands_;
    ShowExportMenu(QCursor::pos(), view->TableTitle(), c.Action(cmd::kExportData), c.Action(cmd::kExportDataTable),
                   c.Action(cmd::kOpenTableAsCsv), c.Action(cmd::kOpenTableAsText), this);
}
