/*
 * Translates the configuration into the plain settings structs that datastore code takes, so that
 * code never holds the configuration. Each builder reads its values when it is called, either from
 * the system settings block at fixed offsets or through the configuration's getters, and returns
 * them by value. The database source and the site loader keep lambdas that capture the
 * configuration by reference, and the source also keeps the prompts' address, so those objects
 * must outlive the settings. Local times are sampled at the moment of the call.
 */
#include "shell/settings/SettingsFromConfig.h"

#include <cstring>

#include "datastore/channels/Units.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"

DatabaseSourceSettings DatabaseSourceFromConfig(CAppConfig& config, const CWordTable& words, IPrompts& prompts)
{
    const SystemSettings& s = config.GetSystemSettings();
    DatabaseSourceSettings source;
    source.ftpEnabled = config.IsFtpEnabled();
    source.ftpOnline = config.IsFtpOnline();
    source.dataFolder = config.GetDataFolder();
    source.server.host = s.Text(SystemSettings::kFtpHost, SystemSettings::kFtpHostWidth);
    source.server.user = s.Text(SystemSettings::kFtpUser, SystemSettings::kFtpUserWidth);
    source.server.password = s.Text(SystemSettings::kFtpPassword, SystemSettings::kFtpPasswordWidth);
    source.server.remoteFolder = config.GetRemoteFolder();
    // The passive and plain-FTP switches are on only for a byte of exactly 1.
    source.server.passive = s.U8(SystemSettings::kFtpPassive) == 1;
    source.server.port = s.I32(SystemSettings::kFtpPort);
    source.server.allowPlainFtp = s.U8(SystemSettings::kFtpAllowPlain) == 1;
    // Exactly kConnectionSize bytes are copied from the configuration's connection block into the
    // fixed array.
    std::memcpy(source.server.connection.data(), config.GetConnectionSettings(), ServerSettings::kConnectionSize);
    // The offline byte is written when goOffline is called, not when the settings are built, and
    // it goes to the live system settings through the captured reference.
    source.goOffline = [&config] { config.GetSystemSettings().SetU8(SystemSettings::kFtpOffline, 1); };
    source.fetchFailedText = words.GetText(735);
    source.connectFailedText = words.GetText(736);
    source.noTlsText = words.GetText(703);
    source.goOfflineText = words.GetText(737);
    // Only the address is stored, so the prompts must still exist whenever the source asks.
    source.prompts = &prompts;
    return source;
}

LocationDefaults LocationDefaultsFromConfig(const CAppConfig& config, const CWordTable& words)
{
    const SystemSettings& s = config.GetSystemSettings();
    LocationDefaults defaults;
    defaults.loggerType = s.U8(SystemSettings::kDefaultLoggerType);
    // The default slot is the second of the port bytes.
    defaults.loggerSlot = s.U8(SystemSettings::kPortBytes + 1);
    defaults.text = s.Text(SystemSettings::kDefaultLocationText, 20);
    defaults.exportLetter1 = s.U8(SystemSettings::kExportLetters);
    defaults.exportLetter2 = s.U8(SystemSettings::kExportLetters + 1);
    // The next midnight is fixed relative to the local time at this call.
    defaults.nextMidnight = NextMidnightAfter(config.GetLocalTime(nullptr, 0));
    defaults.firstCategoryName = words.GetText(60);
    defaults.otherCategoryName = words.GetText(61);
    defaults.defaultScaleLimit = float(config.GetDefaultScaleLimit());
    defaults.programFolder = config.GetProgramFolder();
    return defaults;
}

SiteCodeWidths SiteCodeWidthsFromConfig(const CAppConfig& config)
{
    return {config.GetSiteCodeWidth1(), config.GetSiteCodeWidth2()};
}

FunctionNameSettings FunctionNameSettingsFromConfig(const CAppConfig& config)
{
    const SystemSettings& s = config.GetSystemSettings();
    return {config.GetDataFolder(), s.Text(SystemSettings::kFunctionFolder, SystemSettings::kFolderWidth),
            s.U8(SystemSettings::kLongSiteCodeFlag) == 1};
}

TimeValueSettings TimeValueSettingsFromConfig(const CAppConfig& config)
{
    return {config.GetDataFolder(), SiteCodeWidthsFromConfig(config), config.GetLocalTime(nullptr, 0)};
}

SiteLoaderSettings MakeSiteLoaderSettings(const CAppConfig& config)
{
    const SystemSettings& system = config.GetSystemSettings();
    SiteLoaderSettings settings;
    settings.siteCodeWidth1 = config.GetSiteCodeWidth1();
    settings.siteCodeWidth2 = config.GetSiteCodeWidth2();
    settings.locationDbName = CAppConfig::GetLocationDbName();
    settings.unitsSystem = system.U8(SystemSettings::kUnitsSystem);
    settings.unitsFilePath = CUnitFilePaths(config.GetUnitsFolder()).GetPath(settings.unitsSystem);
    settings.defaultLoggerType = system.U8(SystemSettings::kDefaultLoggerType);
    // The clock value and the stamp are read in two separate calls. Only the stamp's day, month
    // and year are kept.
    settings.now = config.GetNow(nullptr);
    LoggerTimeStamp today;
    config.GetLocalTime(&today, 0);
    settings.todayDay = today.day;
    settings.todayMonth = today.month;
    settings.todayYear = today.year;
    // This lambda has the same by-reference capture as the table settings, so the configuration
    // must outlive any loader holding it.
    settings.dayStartOffset = [&config](int32_t interval) { return config.GetDayStartOffset(interval); };
    return settings;
}
