/*
 * Keeps the system settings as one byte block that is read and written as tagged records.
 * EntriesFor turns offset ranges into a chained list of entries pointing into that block, so a
 * record read fills the settings in place. Initialise resets to defaults, loads over them,
 * repairs, and may switch the data folder to the FTP mirror. In that case it keeps the real folder
 * in kKeptDataFolder so that SaveSystemSettings writes the real one. The time functions take an
 * injectable clock and apply either a fixed offset or one from a table of periods.
 */
#include "datastore/settings/AppConfig.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <set>

#include "datastore/settings/ComPortList.h"
#include "datastore/time/DstTable.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/time/FarsiDates.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/RecordFileRewrite.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr uint8_t kType = '@';
constexpr unsigned kSettingsFileMode = 0600;  // the file holds the FTP password
constexpr int kTimeOffsetPeriodsScanned = 133;
constexpr int kComPorts = 32;

std::string CurrentFolder()
{
    std::error_code error;
    // A failure gives an empty path. Trailing slashes are trimmed, and the root also gives empty,
    // so SettingsPath then uses the bare file name.
    std::string folder = std::filesystem::current_path(error).string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder == "/" ? std::string() : folder;
}

// Each entry points at its range's bytes inside s and at the entry after it. So s and the returned
// vector must outlive the read or write, and the vector must not grow once the links are made.
std::vector<RecordSetEntry> EntriesFor(SystemSettings& s, const std::vector<SettingsRange>& ranges)
{
    std::vector<RecordSetEntry> list;
    for (const SettingsRange& r : ranges) {
        RecordSetEntry e;
        e.type = kType;
        e.tag = r.tag;
        e.buffer = s.data() + r.offset;
        e.count = int(r.size);
        list.push_back(e);
    }
    for (size_t k = 0; k + 1 < list.size(); ++k) list[k].next = &list[k + 1];
    return list;
}

// Components of a remote folder as they may stand in a local path: split at both
// separators, empty ones dropped; false when one is "." or "..".
bool SplitFolderComponents(const std::string& text, std::vector<std::string>& out)
{
    // Appends to out without clearing it, so two calls collect both folders' components. Example:
    // "a\\b//c" adds a, b and c; "a/../b" adds a and then gives false.
    std::string part;
    auto flush = [&] {
        if (part == "." || part == "..") return false;
        if (!part.empty()) out.push_back(part);
        part.clear();
        return true;
    };
    for (char c : text) {
        if (c == '/' || c == '\\') {
            if (!flush()) return false;
        } else {
            part += c;
        }
    }
    return flush();
}

// Example: "12" in width 4 gives "__12"; "12345" in width 3 gives "123"; a width of 0 or less
// gives nothing.
std::string RightAligned(const std::string& part, int width)
{
    if (width <= 0) return {};
    const size_t w = size_t(width);
    if (part.size() >= w) return part.substr(0, w);
    return std::string(w - part.size(), '_') + part;
}

}  // namespace

// programFolder_ is taken once here, so a later change of the current folder does not move
// "tessik.cfg".
CAppConfig::CAppConfig(const CWordTable& words, IPrompts& prompts)
    : words_(words),
      prompts_(prompts),
      settings_(std::make_unique<SystemSettings>()),
      display_(std::make_unique<DisplaySettings>()),
      graphOptions_(std::make_unique<GraphOptions>()),
      programFolder_(CurrentFolder()),
      shortDate_(FormatShortDateWithCLibrary),
      clock_([] { return int64_t(std::time(nullptr)); })
{
}

CAppConfig::~CAppConfig() { ReleaseFarsiTable(); }

void CAppConfig::SetShortDateFormatter(ShortDateFormatter formatter)
{
    shortDate_ = formatter ? std::move(formatter) : ShortDateFormatter(FormatShortDateWithCLibrary);
}

void CAppConfig::SetClock(Clock clock)
{
    clock_ = clock ? std::move(clock) : Clock([] { return int64_t(std::time(nullptr)); });
}

SystemSettingsContext CAppConfig::DefaultsContext() const
{
    SystemSettingsContext context;
    context.currentFolder = CurrentFolder();
    context.programFolder = programFolder_;
    context.dateOrder = GetDefaultDateOrder();
    context.now = GetLocalTime(nullptr, 0);
    // now is local time with no offset applied. The word lambda captures this, so the context must
    // not outlive the object.
    context.word = [this](int number) { return std::string(words_.GetText(number)); };
    const CDstTable changes;
    context.timeOffsetChanges.assign(changes.Entries().begin(), changes.Entries().end());
    return context;
}

uint8_t CAppConfig::Initialise(const std::string& folder)
{
    SystemSettings& s = *settings_;
    // The block is cleared, given defaults, then read over from the file, and only then repaired.
    s = SystemSettings();
    int ports = 0;
    comPortNames_ = CComPortList(kComPorts).GetPorts(ports);
    SetSystemSettingsDefaults(s, DefaultsContext());
    LoadSaveSystemSettings(0, folder);
    RepairRanges(s);

    // The loaded data folder is kept before the mirror may replace it, so SaveSystemSettings can
    // write the real one back.
    s.SetText(SystemSettings::kKeptDataFolder, SystemSettings::kFolderWidth, s.DataFolder());
    mirrorInUse_ = IsFtpEnabled() && UseMirrorFolder();

    if (s.U8(SystemSettings::kFarsiDates) == 1) {
        EnableFarsiDates();
    } else {
        DisableFarsiDates();
        ReleaseFarsiTable();
    }
    SpreadConnectionSettings(s);
    RenewFormerWebAddresses(s);
    return loaded_;
}

bool CAppConfig::UseMirrorFolder()
{
    const std::string mirror = GetFtpLocalFolder();
    // An empty mirror (a "." or ".." component) or one too long for the folder field leaves the
    // data folder as it is.
    if (mirror.empty() || mirror.size() >= SystemSettings::kFolderWidth) return false;
    settings_->SetDataFolder(mirror);
    return true;
}

std::string CAppConfig::SettingsPath(const std::string& folder) const
{
    // Example: folder "" with program folder "/opt/app" gives "/opt/app/tessik.cfg"; with both
    // empty it is just "tessik.cfg", relative to the current folder.
    const std::string& base = folder.empty() ? programFolder_ : folder;
    return base.empty() ? std::string(kSettingsFileName) : base + "/" + kSettingsFileName;
}

uint8_t CAppConfig::LoadSaveSystemSettings(int flag, const std::string& folder, int* saveError)
{
    const std::string path = SettingsPath(folder);
    loaded_ = 1;
    if (flag == 1) {
        // Saving writes only the current ranges; the load-only ranges are read but never written
        // back.
        std::vector<RecordSetEntry> list = EntriesFor(*settings_, SystemSettingsRanges());
        return RewriteRecordFile(path, list.data(), kSettingsFileMode, saveError) ? 1 : 0;
    }

    std::vector<SettingsRange> ranges = SystemSettingsRanges();
    const std::vector<SettingsRange>& older = SystemSettingsLoadOnlyRanges();
    // The load-only ranges go after the current ones. So list[k] for k below
    // SystemSettingsRanges().size() are the current records, the only ones checked for absence
    // below.
    ranges.insert(ranges.end(), older.begin(), older.end());
    std::vector<RecordSetEntry> list = EntriesFor(*settings_, ranges);
    // The report is taken before the read, so it is set even when the read fails.
    systemReport_ = CheckSettingsFile(path);
    if (CRecordFile().ReadRecordSet(ResolveExistingPath(path), list.data()) != 0) {
        loaded_ = 0;
        return loaded_;
    }
    std::set<uint8_t> missing;
    for (size_t k = 0; k < SystemSettingsRanges().size(); ++k)
        if (list[k].bytesRead == 0) missing.insert(list[k].tag);
    // When tags 36, 37 and 38 are all absent, the older port records are read as well.
    if (missing.count(36) && missing.count(37) && missing.count(38)) LoadOldPortRecords(path);
    RepairMissingTags(*settings_, missing);
    // The stored date order is always overridden by the one the short-date formatter gives.
    settings_->SetU8(SystemSettings::kDateOrder, GetDefaultDateOrder());
    return loaded_;
}

void CAppConfig::LoadOldPortRecords(const std::string& path)
{
    SystemSettings& s = *settings_;
    std::vector<SettingsRange> ranges;
    // Three records per port n. For n = 2: tag 5 with 3 bytes at kPortShortEntries + 6, tag 9 with
    // the whole port entry 2, and tag 29 with 3 bytes at kPortShortEntries2 + 6.
    for (int n = 0; n < 4; ++n) {
        ranges.push_back({uint8_t(3 + n), uint32_t(SystemSettings::kPortShortEntries + 3 * n), 3});
        ranges.push_back({uint8_t(7 + n), uint32_t(SystemSettings::PortEntry(n)), uint32_t(SystemSettings::kPortEntrySize)});
        ranges.push_back({uint8_t(27 + n), uint32_t(SystemSettings::kPortShortEntries2 + 3 * n), 3});
    }
    std::vector<RecordSetEntry> list = EntriesFor(s, ranges);
    // A failure here clears loaded_ even though the main read worked.
    if (CRecordFile().ReadRecordSet(ResolveExistingPath(path), list.data()) != 0) {
        loaded_ = 0;
        return;
    }
    RepairOldPortEntries(s);
}

bool CAppConfig::SaveSystemSettings(const std::string& folder)
{
    SystemSettings& s = *settings_;
    const std::string dataFolder = s.DataFolder();
    // With the mirror in use, the data folder is swapped to the kept one for the write; otherwise
    // the kept folder follows the current one. The data folder is restored afterwards, whether or
    // not the save worked.
    if (mirrorInUse_)
        s.SetDataFolder(s.Text(SystemSettings::kKeptDataFolder, SystemSettings::kFolderWidth));
    else
        s.SetText(SystemSettings::kKeptDataFolder, SystemSettings::kFolderWidth, dataFolder);
    SpreadConnectionSettings(s);
    int error = 0;
    const bool saved = LoadSaveSystemSettings(1, folder, &error) == 1;
    s.SetDataFolder(dataFolder);
    if (!saved) TellNotSaved(SettingsPath(folder), error);
    return saved;
}

bool CAppConfig::SaveLogonFolder(const std::string& logonFolder, const std::string& configFolder)
{
    const std::string folder = logonFolder.empty() ? programFolder_ : logonFolder;
    SystemSettings& s = *settings_;
    // An unchanged folder gives true with no write. The new folder stays in memory even when the
    // write fails.
    if (folder == s.Text(SystemSettings::kLogonFolder, SystemSettings::kLogonFolderWidth)) return true;
    s.SetText(SystemSettings::kLogonFolder, SystemSettings::kLogonFolderWidth, folder);
    std::vector<RecordSetEntry> list =
        EntriesFor(s, {{40, uint32_t(SystemSettings::kLogonFolder), uint32_t(SystemSettings::kLogonFolderWidth)}});
    const std::string path = SettingsPath(configFolder);
    int error = 0;
    if (RewriteRecordFile(path, list.data(), kSettingsFileMode, &error)) return true;
    TellNotSaved(path, error);
    return false;
}

void CAppConfig::TellNotSaved(const std::string& path, int error)
{
    ShowErrorMessage(prompts_, "Unable to save the settings in %s: %s", {path, FileErrorText(error, path, words_)});
}

void CAppConfig::SetLocationIndex(int32_t version, int32_t highestVersion, int16_t width1, int16_t width2,
                                  bool understood)
{
    indexVersion_ = version;
    highestIndexVersion_ = highestVersion;
    siteCodeWidth1_ = width1;
    siteCodeWidth2_ = width2;
    locationCheck_ = understood;
}

// The sample's day, month and two-digit year all differ (30, 10, 11); it is formatted by the
// current formatter and handed to DateOrderFromSample.
uint8_t CAppConfig::GetDefaultDateOrder() const { return DateOrderFromSample(shortDate_(2011, 10, 30)); }

std::string CAppConfig::GetUnitsFolder() const
{
    std::string folder = settings_->Text(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth);
    return folder.empty() ? programFolder_ : folder;
}

std::string CAppConfig::GetTimeZoneLabel() const { return settings_->Text(SystemSettings::kTimeZoneLabel, 4); }

const uint8_t* CAppConfig::GetConnectionSettings() const
{
    return settings_->data() + SystemSettings::WebEntry(0) + SystemSettings::kWebConnection;
}

const char* CAppConfig::GetDateFormatString() const { return DateOrderPattern(settings_->U8(SystemSettings::kDateOrder)); }

void CAppConfig::SetSiteCodeWidths(int16_t width1, int16_t width2)
{
    siteCodeWidth1_ = width1;
    siteCodeWidth2_ = width2;
}

bool CAppConfig::IsFtpEnabled() const { return settings_->U8(SystemSettings::kFtpOn) == 1; }

bool CAppConfig::IsFtpOnline() const { return IsFtpEnabled() && settings_->U8(SystemSettings::kFtpOffline) == 0; }

bool CAppConfig::IsSplitSiteCode() const { return settings_->U8(SystemSettings::kSiteCodeForm) == 0; }

double CAppConfig::GetDefaultScaleLimit() const
{
    const uint8_t units = settings_->U8(SystemSettings::kUnitsSystem);
    return units == 1 || units == 2 ? 4.0 : 100.0;
}

std::string CAppConfig::GetFtpLocalFolder() const
{
    const SystemSettings& s = *settings_;
    std::string host = s.Text(SystemSettings::kFtpHost, SystemSettings::kFtpHostWidth);
    // Example: host "ftp.host-1" becomes "ftp_host_1"; base "/data/" and sub "site1" then give the
    // program folder + "/ftp_host_1/data/site1".
    for (char& c : host)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::vector<std::string> components;
    if (!SplitFolderComponents(s.Text(SystemSettings::kFtpBaseFolder, SystemSettings::kFtpBaseFolderWidth), components) ||
        !SplitFolderComponents(s.Text(SystemSettings::kFtpSubFolder, SystemSettings::kFtpSubFolderWidth), components))
        return {};
    std::string folder = programFolder_ + "/" + host;
    for (const std::string& c : components) folder += "/" + c;
    return folder;
}

std::string CAppConfig::GetRemoteFolder() const
{
    const SystemSettings& s = *settings_;
    // Plain concatenation: no separator is added between the base and sub folders.
    return s.Text(SystemSettings::kFtpBaseFolder, SystemSettings::kFtpBaseFolderWidth) +
           s.Text(SystemSettings::kFtpSubFolder, SystemSettings::kFtpSubFolderWidth);
}

std::string CAppConfig::FormatSiteCode(const std::string& firstPart, const std::string& secondPart) const
{
    // The second width is clamped to what the first leaves, so the two never exceed 7. Example:
    // widths 4 and 3 with "12" and "5" give "__12__5"; widths 9 and 3 become 7 and 0.
    const int width1 = std::clamp<int>(siteCodeWidth1_, 0, 7);
    const int width2 = std::clamp<int>(siteCodeWidth2_, 0, 7 - width1);
    std::string code = RightAligned(firstPart, width1) + RightAligned(secondPart, width2);
    // When the widths sum to less than 7, the code is filled with '_' at its end.
    code.resize(7, '_');
    return code;
}

int32_t CAppConfig::GetLocalTime(LoggerTimeStamp* stamp, int32_t offset) const
{
    const std::time_t now = std::time_t(clock_() + offset);
    std::tm local{};
    // On failure 0 is returned and the stamp is left as it was.
    if (!localtime_r(&now, &local)) return 0;
    LoggerTimeStamp s;
    // A leap second of 60 is clamped to 59, and only the year's last two digits are kept.
    s.seconds = uint8_t(std::min(local.tm_sec, 59));
    s.minutes = uint8_t(local.tm_min);
    s.hours = uint8_t(local.tm_hour);
    s.day = uint8_t(local.tm_mday);
    s.month = uint8_t(local.tm_mon + 1);
    s.year = uint8_t(local.tm_year % 100);
    if (stamp) *stamp = s;
    return CTimeStampConverter().ToSeconds(s);
}

int32_t CAppConfig::GetTimeOffset() const
{
    const SystemSettings& s = *settings_;
    // With the table off, the fixed offset is used as stored.
    if (s.U8(SystemSettings::kTimeOffsetTableOn) == 0) return s.I32(SystemSettings::kFixedClockOffset);
    const int32_t now = GetLocalTime(nullptr, 0);
    auto midnight = [&](int k) {
        const size_t e = SystemSettings::TimeOffsetPeriod(k);
        return int64_t(DateToSeconds(s.U16(e + 4), s.U16(e + 2), s.U16(e)));
    };
    int32_t offset = 0;
    // Period k runs from one hour after its date's midnight to one hour after period k+1's, so
    // period k+1 is read even for the last scanned k. A later match overwrites an earlier one, and
    // no match gives 0. The stored value is multiplied by -60: 60 gives -3600.
    for (int k = 0; k < kTimeOffsetPeriodsScanned; ++k) {
        const int64_t start = midnight(k) + 3600;
        const int64_t next = midnight(k + 1) + 3600;
        if (start <= now && now < next) offset = -60 * s.I16(SystemSettings::TimeOffsetPeriod(k) + 6);
    }
    return offset;
}

int32_t CAppConfig::GetNow(LoggerTimeStamp* stamp) const { return GetLocalTime(stamp, GetTimeOffset()); }

int32_t CAppConfig::GetDayStartOffset(int32_t interval) const
{
    // Example: code 5 gives 2 * 3600 - interval; code -3 gives -3600 + interval, as C++ division
    // truncates and -3 % 2 is -1; code 4 gives 7200.
    const int v = settings_->I8(SystemSettings::kDayStartCode);
    int32_t offset = (v / 2) * 3600;
    if (v % 2 == 1) offset -= interval;
    if (v % 2 == -1) offset += interval;
    return offset;
}

void CAppConfig::ResetDisplaySettings()
{
    ResetDisplayDefaults(*display_);
    ResetGraphOptions();
    LoadSaveDisplaySettings(0);
}

bool CAppConfig::LoadSaveDisplaySettings(int flag)
{
    // A bare file name, so the file is the current folder's, not the program folder's; the report
    // is refreshed only on load.
    if (flag == 1) return SaveDisplaySettings(kDisplayFileName, *display_, *graphOptions_);
    displayReport_ = CheckSettingsFile(kDisplayFileName);
    return LoadDisplaySettings(kDisplayFileName, *display_, *graphOptions_);
}

// Qualified with :: to reach the free function, which this member's name hides.
void CAppConfig::ResetGraphFonts() { ::ResetGraphFonts(*display_); }

void CAppConfig::ResetGraphOptions() { ::ResetGraphOptions(*graphOptions_); }
