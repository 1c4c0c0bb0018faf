// The start-mode language run by the main frame: the program's own arguments, command files
// and recent commands load into its graph windows.
#include "datastore/settings/AppConfig.h"
#include "graphs/view/ScopedWaitCursor.h"
#include "shell/app/AppContext.h"
#include "shell/commands/CommandLineLoads.h"
#include "shell/frame/MainFrame.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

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
    CCommandLineLoads loads(*this, *this, context_);
    CCommandLineRunner runner(loads, CurrentCommandLineSettings(context_.Config()), ParseCommandLineMode);
    runner.RunCommandLine(mode, arguments);
}
