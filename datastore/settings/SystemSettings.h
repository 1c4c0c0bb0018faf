#pragma once
// The system configuration record of "tessik.cfg": its layout, the tags that store each
// byte range, its defaults and the repairs made after a load.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "datastore/time/DstTable.h"
#include "datastore/records/LittleEndian.h"

class SystemSettings : public ByteRecord<84604> {
public:
    static constexpr size_t kFolderWidth = 129;

    static constexpr size_t kDateOrder = 0;
    static constexpr size_t kDataFolder = 1;
    static constexpr size_t kTimeZoneLabel = 130;
    static constexpr size_t kSeriesFactor = 140;
    static constexpr size_t kUnitsSystem = 144;
    static constexpr size_t kFarsiDates = 149;
    static constexpr size_t kPortBytes = 150;          // 150-155, copied to 1744-1749
    static constexpr size_t kPortBytesCopy = 1744;
    static constexpr size_t kPortShortEntries = 156;   // 32 entries of 3 bytes
    static constexpr size_t kPortShortEntries2 = 252;  // 32 entries of 3 bytes
    static constexpr size_t kPortEntries = 348;        // 32 entries of 42 bytes
    static constexpr size_t kPortEntrySize = 42;
    static constexpr size_t kModemTimeout = 1704;
    static constexpr size_t kExportFolders = 2726;     // 36 entries of 334 bytes
    static constexpr size_t kExportFolderSize = 334;
    static constexpr size_t kExportFolderTextWidth = 130;
    static constexpr int kExportFolderCount = 36;
    static constexpr size_t kDefaultLoggerType = 14854;
    static constexpr size_t kSummationFlag = 15096;
    static constexpr size_t kDefaultLocationText = 15097;
    static constexpr size_t kDownloadRetries = 15128;
    static constexpr size_t kFixedClockOffset = 15672;
    static constexpr size_t kFunctionFolder = 16319;
    static constexpr size_t kLogonFolder = 16448;
    static constexpr size_t kLogonFolderWidth = 258;
    static constexpr size_t kOldMailPorts = 24934;     // bytes at 24934 and 24936
    static constexpr size_t kLongSiteCodeFlag = 24478;
    static constexpr size_t kDataKinds = 24480;
    static constexpr size_t kDayStartCode = 25183;
    static constexpr size_t kExportLetters = 25207;
    static constexpr size_t kSiteCodeForm = 30064;
    static constexpr size_t kSecondDataFolder = 32132;
    static constexpr size_t kHelpPaneShown = 33561;
    static constexpr size_t kStartupOption = 33562;
    static constexpr size_t kFtpOn = 33582;
    static constexpr size_t kFtpHost = 33583;
    static constexpr size_t kFtpHostWidth = 201;
    static constexpr size_t kFtpBaseFolder = 33784;
    static constexpr size_t kFtpBaseFolderWidth = 21;
    static constexpr size_t kFtpUser = 33805;
    static constexpr size_t kFtpUserWidth = 51;
    static constexpr size_t kFtpPassword = 33856;
    static constexpr size_t kFtpPasswordWidth = 51;
    static constexpr size_t kKeptDataFolder = 33907;
    static constexpr size_t kFtpOffline = 34036;
    static constexpr size_t kFtpPassive = 34037;
    static constexpr size_t kFtpSubFolder = 34042;
    static constexpr size_t kFtpSubFolderWidth = 32;
    static constexpr size_t kFtpPort = 34074;
    // A byte of the server group that older files leave 0: 1 allows plain FTP for a server
    // without TLS.
    static constexpr size_t kFtpAllowPlain = 34078;
    static constexpr size_t kTimeOffsetTableOn = 34090;
    static constexpr size_t kTimeBands = 34714;
    static constexpr size_t kServerEntries = 34834;    // 32 entries of 376 bytes
    static constexpr size_t kServerEntrySize = 376;
    static constexpr size_t kServerEntryPort = 356;
    static constexpr size_t kMailPorts = 46866;
    static constexpr size_t kUnitsFolder = 46938;
    static constexpr size_t kUnitsFolderWidth = 756;
    static constexpr size_t kMapsFolder = 47694;
    static constexpr size_t kMapsFolderWidth = 260;
    static constexpr size_t kMapsFlag = 47954;
    static constexpr size_t kWindowChoice = 48056;
    static constexpr size_t kWebEntries = 49450;       // 32 entries of 503 bytes
    static constexpr size_t kWebEntrySize = 503;
    static constexpr size_t kWebAddressWidth = 303;
    static constexpr size_t kWebConnection = 303;      // within an entry, 118 bytes
    static constexpr size_t kWebConnectionSize = 118;
    static constexpr size_t kTimeOffsetPeriods = 65546;  // entries of 28 bytes
    static constexpr size_t kTimeOffsetPeriodSize = 28;
    static constexpr int kEntryCount = 32;

    static constexpr size_t ExportFolder(int m) { return kExportFolders + kExportFolderSize * size_t(m); }
    static constexpr size_t PortEntry(int n) { return kPortEntries + kPortEntrySize * size_t(n); }
    static constexpr size_t ServerEntry(int n) { return kServerEntries + kServerEntrySize * size_t(n); }
    static constexpr size_t WebEntry(int n) { return kWebEntries + kWebEntrySize * size_t(n); }
    static constexpr size_t TimeOffsetPeriod(int k) { return kTimeOffsetPeriods + kTimeOffsetPeriodSize * size_t(k); }

    std::string DataFolder() const { return Text(kDataFolder, kFolderWidth); }
    void SetDataFolder(const std::string& folder) { SetText(kDataFolder, kFolderWidth, folder); }
};
static_assert(SystemSettings::kSize == 84604);

// One tag of "tessik.cfg" and the byte range of the record it stores.
struct SettingsRange {
    uint8_t tag;
    uint32_t offset;
    uint32_t size;
};

// The tags written and read, in record order.
const std::vector<SettingsRange>& SystemSettingsRanges();
// The older 129-byte forms of some export folders, read when present and never written.
const std::vector<SettingsRange>& SystemSettingsLoadOnlyRanges();
// The tag of export folder m (0-35).
uint8_t ExportFolderTag(int m);

// Web data service addresses: the one new entries get, and the host it moved from.
extern const char* const kDefaultWebAddress;
extern const char* const kFormerWebHost;

// What the defaults are built from.
struct SystemSettingsContext {
    std::string currentFolder;   // without a trailing separator
    std::string programFolder;
    uint8_t dateOrder = 3;
    int32_t now = 0;             // local wall-clock seconds when the defaults are set
    std::vector<DstChange> timeOffsetChanges;  // the first 134 are taken
    std::function<std::string(int word)> word;        // word-table texts
};

// Fills every default, in record order.
void SetSystemSettingsDefaults(SystemSettings& settings, const SystemSettingsContext& context);

// Repairs for tags a loaded file lacked (the port records of older files are read apart).
void RepairMissingTags(SystemSettings& settings, const std::set<uint8_t>& missingTags);
// Values out of range repaired on every start: download retries, modem timeout, FTP ports.
void RepairRanges(SystemSettings& settings);
// Clamps the connection kind of web entry 0 to 0-2 and copies its connection settings to
// the other 31 entries.
void SpreadConnectionSettings(SystemSettings& settings);
// Web entries that still name the former host of the web service get the default address.
void RenewFormerWebAddresses(SystemSettings& settings);
// Port entries read from the older separate records: byte 39 cleared, byte 41 0 or 1,
// byte 40 made 1 when set.
void RepairOldPortEntries(SystemSettings& settings);
