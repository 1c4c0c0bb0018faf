#pragma once
// The settings lower code takes from its caller, built from the configuration object. Only
// the shell calls these, each time an operation needs the values in force; the code that
// takes the settings never sees the configuration.
#include "datastore/channels/TimeValueFile.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"

class CAppConfig;
class CWordTable;
class IPrompts;

// The FTP source and the texts of opening a database, asked through the prompts; going offline
// writes the configuration. The configuration and the prompts must outlive the settings.
DatabaseSourceSettings DatabaseSourceFromConfig(CAppConfig& config, const CWordTable& words, IPrompts& prompts);
// What new location records take from the system settings and the word table.
LocationDefaults LocationDefaultsFromConfig(const CAppConfig& config, const CWordTable& words);
SiteCodeWidths SiteCodeWidthsFromConfig(const CAppConfig& config);
// The data and function folders and the long-site-code switch.
FunctionNameSettings FunctionNameSettingsFromConfig(const CAppConfig& config);
// The data folder, widths and the local time now.
TimeValueSettings TimeValueSettingsFromConfig(const CAppConfig& config);
// The widths, units file, default logger type, clock and day start. The configuration must
// outlive the loaders that use them.
SiteLoaderSettings MakeSiteLoaderSettings(const CAppConfig& config);
