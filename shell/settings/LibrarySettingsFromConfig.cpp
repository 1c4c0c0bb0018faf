#include "shell/settings/LibrarySettingsFromConfig.h"

#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFromConfig.h"

TransducerSettings TransducerSettingsFrom(const CAppConfig& config) { return {config.GetUnitsFolder()}; }

LoggerParamSettings LoggerParamSettingsFrom(CAppConfig& config, const CWordTable& words, IPrompts& prompts)
{
    LoggerParamSettings settings;
    settings.import.dataFolder = config.GetDataFolder();
    settings.import.widths = SiteCodeWidthsFromConfig(config);
    settings.import.source = DatabaseSourceFromConfig(config, words, prompts);
    settings.import.defaults = LocationDefaultsFromConfig(config, words);
    settings.import.lastDownloadPath = CAppConfig::GetLastDownloadFileName();
    settings.dateOrder = config.GetSystemSettings().U8(SystemSettings::kDateOrder);
    return settings;
}
