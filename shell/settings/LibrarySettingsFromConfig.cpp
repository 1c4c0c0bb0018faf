/*
 * Builds the settings of the transducer, logger-parameter and data-choice libraries from the
 * configuration. It reuses the builders of SettingsFromConfig for site-code widths, the database
 * source and location defaults. The two builders that include a database source take the
 * configuration as non-const and keep the prompts, because going offline writes the configuration.
 * Both objects must outlive what is returned.
 */
#include "shell/settings/LibrarySettingsFromConfig.h"

#include "datastore/records/PathResolver.h"
#include "datastore/settings/AppConfig.h"
#include "libraries/DataChoiceCatalog.h"
#include "shell/settings/SettingsFromConfig.h"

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

DataChoiceSettings DataChoiceSettingsFrom(CAppConfig& config, const CWordTable& words, IPrompts& prompts)
{
    DataChoiceSettings settings;
    // The data-choice folders pass through NormaliseSeparators, while the import settings above
    // keep the data folder as stored.
    settings.folders.dataFolder = NormaliseSeparators(config.GetDataFolder());
    settings.folders.functionFolder = NormaliseSeparators(
        config.GetSystemSettings().Text(SystemSettings::kFunctionFolder, SystemSettings::kFolderWidth));
    settings.folders.source = DatabaseSourceFromConfig(config, words, prompts);
    settings.folders.defaults = LocationDefaultsFromConfig(config, words);
    settings.defaultRequest = DefaultDataRequest(config.GetSystemSettings());
    return settings;
}
