#pragma once
// The one configuration object: the system settings of "tessik.cfg", the display settings
// of "tarnel.cfg", the site-code widths, the COM-port names and the program folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datastore/settings/DisplaySettings.h"
#include "datastore/settings/SettingsFileCheck.h"
#include "datastore/time/ShortDateFormat.h"
#include "datastore/settings/SystemSettings.h"

class CWordTable;
class IPrompts;
struct LoggerTimeStamp;

class CAppConfig {
public:
    // Seconds since 1970-01-01 UTC, as time() gives them.
    using Clock = std::function<int64_t()>;

    static constexpr const char* kSettingsFileName = "tessik.cfg";
    static constexpr const char* kDisplayFileName = "tarnel.cfg";
    static constexpr int32_t kHighestIndexVersion = 310;

    // The program folder is the current folder at construction. The words give the default
    // texts of new settings; the prompts tell of settings that could not be saved.
    CAppConfig(const CWordTable& words, IPrompts& prompts);
    ~CAppConfig();
    CAppConfig(const CAppConfig&) = delete;
    CAppConfig& operator=(const CAppConfig&) = delete;

    // The user's short date format; the C library's until the shell sets its own.
    void SetShortDateFormatter(ShortDateFormatter formatter);
    // The clock; time() until a test sets another.
    void SetClock(Clock clock);

    // Defaults, "tessik.cfg" of the folder (the program folder when empty) and the repairs.
    // The loaded flag.
    uint8_t Initialise(const std::string& folder = {});
    // Flag 0 loads, 1 saves "tessik.cfg" in the folder (the program folder when empty).
    // Loading gives the loaded flag; saving gives 1 when the file was written, else 0 with
    // saveError (when given) set to the errno, EBADMSG for a damaged file left as it is.
    uint8_t LoadSaveSystemSettings(int flag, const std::string& folder = {}, int* saveError = nullptr);
    // Saves with the real data folder in place of a mirror folder. A failure is shown to the
    // user, with the file and why, and gives false.
    bool SaveSystemSettings(const std::string& folder = {});
    // Stores the logon folder (the program folder when empty) and writes record 40 alone
    // into "tessik.cfg" of the configuration folder when it changed. False when that write
    // failed (shown to the user).
    bool SaveLogonFolder(const std::string& logonFolder, const std::string& configFolder = {});
    // Reads the port records of older files into the first four port entries.
    void LoadOldPortRecords(const std::string& path);
    uint8_t GetDefaultDateOrder() const;
    // What the location index of the data folder holds, as the start-up found it:
    // its layout version, the highest this program reads, the site-code widths, and whether
    // the index is there and understood.
    void SetLocationIndex(int32_t version, int32_t highestVersion, int16_t width1, int16_t width2, bool understood);
    int32_t GetIndexVersion() const { return indexVersion_; }
    int32_t GetHighestIndexVersion() const { return highestIndexVersion_; }
    bool GetLocationCheck() const { return locationCheck_; }

    SystemSettings& GetSystemSettings() { return *settings_; }
    const SystemSettings& GetSystemSettings() const { return *settings_; }
    DisplaySettings& GetDisplaySettings() { return *display_; }
    const DisplaySettings& GetDisplaySettings() const { return *display_; }
    GraphOptions& GetGraphOptions() { return *graphOptions_; }
    const GraphOptions& GetGraphOptions() const { return *graphOptions_; }

    uint8_t IsLoaded() const { return loaded_; }
    // How "tessik.cfg" and "tarnel.cfg" stood at their last load.
    const SettingsFileReport& SystemSettingsReport() const { return systemReport_; }
    const SettingsFileReport& DisplaySettingsReport() const { return displayReport_; }
    std::string GetDataFolder() const { return settings_->DataFolder(); }
    const std::string& GetProgramFolder() const { return programFolder_; }
    std::string GetUnitsFolder() const;
    std::string GetTimeZoneLabel() const;
    // The 118 bytes of connection settings of web entry 0.
    const uint8_t* GetConnectionSettings() const;
    const char* GetDateFormatString() const;
    static const char* GetZoneDbName() { return "zonedb"; }
    static const char* GetLocationDbName() { return "loggerdb"; }
    static const char* GetLastDownloadFileName() { return "lastdnld.nam"; }
    int16_t GetSiteCodeWidth1() const { return siteCodeWidth1_; }
    int16_t GetSiteCodeWidth2() const { return siteCodeWidth2_; }
    void SetSiteCodeWidths(int16_t width1, int16_t width2);
    const std::vector<std::string>& GetComPortNames() const { return comPortNames_; }

    bool IsFtpEnabled() const;
    bool IsFtpOnline() const;
    bool IsSplitSiteCode() const;
    double GetDefaultScaleLimit() const;
    // The local mirror of the server's folder: the program folder, the host with every
    // character but letters and digits made '_', then the remote base and sub folders split
    // into their components. Empty when a component is "." or "..".
    std::string GetFtpLocalFolder() const;
    std::string GetRemoteFolder() const;
    // Seven characters: each part right-aligned in its width and padded with '_'; a part
    // longer than its width keeps its first characters.
    std::string FormatSiteCode(const std::string& firstPart, const std::string& secondPart) const;

    // The clock plus the offset, broken down as local time into the stamp (when given) and
    // returned as wall-clock seconds.
    int32_t GetLocalTime(LoggerTimeStamp* stamp, int32_t offset) const;
    int32_t GetTimeOffset() const;
    int32_t GetNow(LoggerTimeStamp* stamp) const;
    int32_t GetDayStartOffset(int32_t interval) const;

    // Display settings: defaults, then "tarnel.cfg" of the current folder.
    void ResetDisplaySettings();
    // Flag 0 loads, 1 saves "tarnel.cfg"; true when the file was read or written.
    bool LoadSaveDisplaySettings(int flag);
    void ResetGraphFonts();
    void ResetGraphOptions();

private:
    std::string SettingsPath(const std::string& folder) const;
    void TellNotSaved(const std::string& path, int error);
    SystemSettingsContext DefaultsContext() const;
    bool UseMirrorFolder();

    const CWordTable& words_;
    IPrompts& prompts_;
    std::vector<std::string> comPortNames_;
    std::unique_ptr<SystemSettings> settings_;
    std::unique_ptr<DisplaySettings> display_;
    std::unique_ptr<GraphOptions> graphOptions_;
    uint8_t loaded_ = 0;
    SettingsFileReport systemReport_;
    SettingsFileReport displayReport_;
    int16_t siteCodeWidth1_ = 4;
    int16_t siteCodeWidth2_ = 3;
    int32_t indexVersion_ = -1;
    int32_t highestIndexVersion_ = kHighestIndexVersion;
    std::string programFolder_;
    bool locationCheck_ = false;
    // The data folder was switched to the FTP mirror; saving then stores the kept folder.
    bool mirrorInUse_ = false;
    ShortDateFormatter shortDate_;
    Clock clock_;
};
