/*
 * Handles the export commands of the active graph window. RunExport gathers what an export needs
 * into an ExportCommandContext: the graph's plot window, the view's table, settings read from the
 * configuration, two letters and an icon, a file chooser and the dialog parent. It then hands that
 * context to the export functions from the analysis code. Each export builds its own
 * CExportSources, so settings follow the configuration as it is when the command runs and site
 * databases open only when a layout asks for a name. Series export goes through a closure that
 * finds the active graph when it is called.
 */
#include "shell/commands/ExportCommands.h"

#include <QAction>
#include <QCursor>
#include <memory>
#include <optional>

#include "analysis/dialogs/SaveFileChooser.h"
#include "analysis/export/ExportCommands.h"
#include "analysis/export/ExportSeries.h"
#include "analysis/export/PlotExportWindow.h"
#include "datastore/settings/AppConfig.h"
#include "graphs/series/DatabaseTitleSource.h"
#include "graphs/tables/TableExport.h"
#include "graphs/window/GraphWnd.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/HiddenCursorLine.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

// Index into the frame's icon list of the icon passed to the export functions as the type icon.
constexpr int kTypeIcon = 101;

// The zone and location databases the layouts name sites from, opened when a layout first
// asks for a name, so that layouts without names never open them.
class CExportSiteNames : public ISiteTitleSource {
public:
    explicit CExportSiteNames(const AppContext& context) : context_(context) {}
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
    CDatabaseTitleSource& Names()
    {
        // The first request opens the zone and location databases from the data folder; later
        // requests reuse them for the life of this object.
        if (!names_) {
            CAppConfig& config = context_.Config();
            const std::string folder = config.GetDataFolder();
            const DatabaseSourceSettings source = DatabaseSourceFromConfig(config, context_.Words(), context_.Prompts());
            const LocationDefaults defaults = LocationDefaultsFromConfig(config, context_.Words());
            zones_ = CLocationDb::OpenZones(folder, false, nullptr, source, defaults);
            locations_ = CLocationDb::OpenLocations(folder, false, nullptr, false, source, defaults);
            names_ = std::make_unique<CDatabaseTitleSource>(zones_.get(), locations_.get());
        }
        return *names_;
    }

    const AppContext& context_;
    // The databases are declared before names_, so names_, which holds raw pointers to them, is
    // destroyed first.
    std::unique_ptr<CLocationDb> zones_;
    std::unique_ptr<CLocationDb> locations_;
    std::unique_ptr<CDatabaseTitleSource> names_;
};

// The settings of one export, taken from the configuration.
class CExportSources {
public:
    explicit CExportSources(const AppContext& context) : names_(context)
    {
        const CAppConfig& config = context.Config();
        // settings.names points at this object's own member, so the settings are usable only while
        // this object lives.
        settings.names = &names_;
        settings.dateOrder = config.GetSystemSettings().U8(SystemSettings::kDateOrder);
        settings.siteCodeWidth1 = config.GetSiteCodeWidth1();
        settings.siteCodeWidth2 = config.GetSiteCodeWidth2();
    }
    // Copying is deleted because a copy's settings.names would still point at the original's
    // names_.
    CExportSources(const CExportSources&) = delete;
    CExportSources& operator=(const CExportSources&) = delete;

    ExportSettings settings;

private:
    CExportSiteNames names_;
};

// The active view's table as the table commands see it.
class CViewTableExport : public ITableExportView {
public:
    CViewTableExport(IChildView& view, SeriesExport seriesExport) : view_(view), seriesExport_(std::move(seriesExport))
    {
    }
    // Table modes 1 to 4 count as data tables; any other mode does not.
    bool IsDataTableMode() const override { return view_.TableMode() >= 1 && view_.TableMode() <= 4; }
    bool ExportTable(const std::string& path, bool csv, int32_t start, int32_t end) override
    {
        return view_.ExportTable(seriesExport_, path, csv, start, end);
    }
    std::string GetTableTitle() const override { return view_.TableTitle(); }

private:
    IChildView& view_;
    SeriesExport seriesExport_;
};

}  // namespace

CExportCommands::CExportCommands(IFrameServices& frame, AppContext& context) : frame_(frame), context_(context) {}

void CExportCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kExportData, [this] { OnExportData(); });
    commands.SetHandler(cmd::kExportDataTable, [this] { OnExportDataTable(); });
    commands.SetHandler(cmd::kOpenTableAsCsv, [this] { OnOpenTableAsCsv(); });
    commands.SetHandler(cmd::kOpenTableAsText, [this] { OnOpenTableAsText(); });
    commands.SetHandler(cmd::kExportButton, [this] { OnExportMenu(); });
}

SeriesExport CExportCommands::SeriesExporter()
{
    // The closure captures `this` and looks up the active graph each time it runs, not when it is
    // made; with no graph it sets the error to 0 and returns false.
    return [this](int type, const std::string& path, const CGraphSeries& series, int32_t firstTime, int32_t firstIndex,
                  int32_t count, int* error) {
        IChildView* view = frame_.GetActiveChildView();
        CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
        if (!graph) {
            if (error) *error = 0;
            return false;
        }
        const CPlotExportWindow window(graph->Plot(), graph->Labels(), graph->Presentation());
        // Built for each series export, so the site databases open at most once per export and
        // only when a name is needed.
        const CExportSources sources(context_);
        return ExportSeries(type, path, window, series, firstTime, firstIndex, count, sources.settings, error);
    };
}

bool CExportCommands::MayExport() const { return context_.UserRights().Allows(Rights::Export); }

template <typename Command>
bool CExportCommands::RunExport(Command&& command)
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
    // Returns false without running the command when the export right or the active graph window
    // is missing.
    if (!MayExport() || !graph) return false;
    CAppConfig& config = context_.Config();
    // A chooser set in saveFileChooser_ takes the place of this dialog-based one.
    CSaveFileDialog dialogChooser;
    const CPlotExportWindow window(graph->Plot(), graph->Labels(), graph->Presentation());
    // The window, the table and the sources are locals whose addresses go into the context, so the
    // context must not be kept past this call.
    CViewTableExport table(*view, SeriesExporter());
    const CExportSources sources(context_);
    ExportCommandContext context(context_.Words(), context_.Prompts());
    context.allowed = true;
    context.window = &window;
    context.view = &table;
    context.settings = sources.settings;
    // The two letters are consecutive bytes of the system settings, starting at kExportLetters.
    context.sliLetter1 = char(config.GetSystemSettings().U8(SystemSettings::kExportLetters));
    context.sliLetter2 = char(config.GetSystemSettings().U8(SystemSettings::kExportLetters + 1));
    context.typeIcon = frame_.GetIconList().Icon(kTypeIcon);
    context.chooser = saveFileChooser_ ? saveFileChooser_ : &dialogChooser;
    context.parent = frame_.DialogParent();
    return command(context);
}

void CExportCommands::OnExportData()
{
    RunExport([this](const ExportCommandContext& context) {
        // The hidden-cursor object lives for the whole export and is destroyed when the lambda
        // returns; the export of data always reports true.
        CHiddenCursorLine cursorLine(frame_, context_.Config());
        ::OnExportData(context);
        return true;
    });
}

void CExportCommands::OnExportDataTable()
{
    // The table export's own result is passed back through RunExport.
    RunExport([](const ExportCommandContext& context) { return ::OnExportDataTable(context); });
}

void CExportCommands::OnOpenTableAsCsv() { OpenTableWithShell(true); }

void CExportCommands::OnOpenTableAsText() { OpenTableWithShell(false); }

bool CExportCommands::OpenTableWithShell(bool csv)
{
    return RunExport([csv](const ExportCommandContext& context) {
        // The table is opened from the user's table folder as CSV or as text, as chosen by `csv`.
        return ::OpenTableWithShell(context, csv, UserTableFolder(context));
    });
}

void CExportCommands::OnExportMenu()
{
    IChildView* view = frame_.GetActiveChildView();
    // The menu needs the export right and an active view, but not a graph window.
    if (!MayExport() || !view) return;
    CCommandActions& c = frame_.Commands();
    // The menu offers the registered actions themselves, so a choice runs the handlers set in
    // Register.
    ShowExportMenu(QCursor::pos(), view->TableTitle(), c.Action(cmd::kExportData), c.Action(cmd::kExportDataTable),
                   c.Action(cmd::kOpenTableAsCsv), c.Action(cmd::kOpenTableAsText), context_.Words(), frame_.DialogParent());
}
