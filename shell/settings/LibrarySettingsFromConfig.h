#pragma once
// What the libraries read of the configuration, built from the configuration object each time
// the shell calls one of them.
#include "libraries/DataChoiceSettings.h"
#include "libraries/LoggerParamLibrary.h"
#include "libraries/TransducerLibrary.h"

class CAppConfig;
class CWordTable;
class IPrompts;

TransducerSettings TransducerSettingsFrom(const CAppConfig& config);
// The import asks through the prompts when it fetches the location index; going offline writes
// the configuration, which must outlive the settings.
LoggerParamSettings LoggerParamSettingsFrom(CAppConfig& config, const CWordTable& words, IPrompts& prompts);
// The folders, database source and default request of the data choice; asks and goes offline
// as LoggerParamSettingsFrom does.
DataChoiceSettings DataChoiceSettingsFrom(CAppConfig& config, const CWordTable& words, IPrompts& prompts);
