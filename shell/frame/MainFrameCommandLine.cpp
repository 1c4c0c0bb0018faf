// The start-mode language run by the main frame: the program's own arguments, command files
// and recent commands load through the frame's loaders.
#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/view/ScopedWaitCursor.h"
#include "shell/app/AppContext.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/DataFileKind.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

constexpr int kWordCommandFilesTooDeep = 1421;

CommandLineSettings CurrentCommandLineSettings(const CAppConfig& config)
{
    CommandLineSettings settings;
    const SystemSettings& system = config.GetSystemSettings();
    settings.dataFolder = config.GetDataFolder();
    settings.functionFolder = FunctionNameSettingsFromConfig(config).functionBaseFolder;
    settings.dateOrder = system.U8(SystemSettings::kDateOrder);
    settings.siteCodeFirstWidth = size_t(std::max<int16_t>(config.GetSiteCodeWidth1(), 0));
    settings.dataKinds = system.U16(SystemSettings::kDataKinds);
    settings.defaultScaleLimit = config.GetDefaultScaleLimit();
    settings.formatSiteCode = [&config](const std::string& first, const std::string& second) {
        return config.FormatSiteCode(first, second);
    };
    return settings;
}

}  // namespace

void CMainFrame::RunCommandLine(CommandLineMode mode, const std::vector<std::string>& arguments)
{
    // Opens retry files another program holds for a moment; the wait cursor shows meanwhile.
    ScopedWaitCursor waitCursor;
    // Lines of command files are parsed without touching the interactive flag of the start mode.
    CCommandLineRunner runner(*this, CurrentCommandLineSettings(context_.Config()), ParseCommandLineMode);
    runner.RunCommandLine(mode, arguments);
}

void CMainFrame::LoadSitePeriod(const SitePeriodLoad& load) { PlaceOpenedData(Opener().LoadSitePeriod(load)); }

void CMainFrame::LoadSiteData(const PeriodLoad& load)
{
    GapList gaps;
    PlaceOpenedData(Opener().LoadSiteData(load, load.listMissing ? &gaps : nullptr, nullptr));
}

void CMainFrame::LoadDataFile(const PeriodLoad& load)
{
    GapList gaps;
    PlaceOpenedData(Opener().LoadDataFile(load, load.listMissing ? &gaps : nullptr, nullptr));
}

void CMainFrame::OpenFileInWindow(const std::string& path, std::optional<int> channel)
{
    std::string header = path;
    const int32_t kind = DetectDataFileKind(header);
    DataRequest request;
    if (channel) request.SetChannel(*channel);
    OpenFileInWindow(path, kind, false, channel ? &request : nullptr, true);
}

void CMainFrame::ShiftActiveSeries(double a, double b)
{
    if (IChildView* view = GetActiveChildView()) view->ShiftActiveSeries(a, b);
}

void CMainFrame::RebuildActiveTable()
{
    if (IChildView* view = GetActiveChildView()) view->RebuildTable();
}

void CMainFrame::ReportCommandFileDepth() { ShowErrorMessage(context_.Prompts(), Word(kWordCommandFilesTooDeep)); }
