#pragma once
// The settings of series and tables, built from the configuration object each time a window
// or a load needs the values in force.
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TableSettings.h"

class CAppConfig;
class CUnitTable;
class CWordTable;

SeriesSettings MakeSeriesSettings(const CAppConfig& config, const CWordTable& words);
// The configuration must outlive the settings: their day start reads it.
TableSettings TableSettingsFrom(const CAppConfig& config, const CWordTable& words, const CUnitTable& units,
                                bool editData);
