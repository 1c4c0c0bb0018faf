/*
 * Reads a keyed record store made of an "idx" index of fixed-size entries and numbered record
 * files (".000" to ".999"). Each index entry holds a key, a record file number, a position and a
 * deleted flag, and each record starts with a head that holds its length and checksum. Open
 * chooses folderInUse_, the folder every later path is built from: it fetches from a server when
 * FTP serves the data folder, or mirrors the files to a localdbs copy on the current device.
 * ReadRecord accepts only the current index version. The location and zone readers fall back to
 * reading the older layout and upgrading it.
 */
#include "datastore/locations/LocationDb.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "datastore/records/FileUtil.h"
#include "datastore/locations/LocationVersions.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/Prompts.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

// Index header offsets: the two site code widths are single bytes, and the version is a
// little-endian float.
constexpr size_t kWidth1At = 122;
constexpr size_t kWidth2At = 123;
constexpr size_t kVersionAt = 124;
// Offsets within one index entry: the record file number (16-bit), the position in that file
// (32-bit) and the deleted flag.
constexpr size_t kEntryNumber = 12;
constexpr size_t kEntryPosition = 14;
constexpr size_t kEntryDeleted = 22;
// Offsets within a record head: the stored length (32-bit) and the 16-bit checksum.
constexpr size_t kHeadLength = 4;
constexpr size_t kHeadChecksum = 18;
constexpr int kSiteCodeLength = 7;
constexpr const char* kLocationDbName = "loggerdb";
constexpr const char* kZoneDbName = "zonedb";

std::string KeyText(const uint8_t* entry)
{
    const char* key = reinterpret_cast<const char*>(entry);
    // strnlen bounds the key to kKeySize bytes, so a key that fills the field without a NUL still
    // reads correctly.
    return std::string(key, strnlen(key, CLocationDb::kKeySize));
}

bool OpenForReading(CSafeStdioFile& file, const std::string& path)
{
    return file.Open(ResolveExistingPath(path), modeRead | shareDenyNone | typeBinary);
}

std::string CurrentFolder()
{
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    // When the current folder cannot be found, "." is used instead.
    return error ? std::string(".") : folder;
}

// True when the two folders lie on different devices (file systems).
bool OnAnotherDevice(const std::string& folder, const std::string& other)
{
    struct stat a {}, b {};
    // If either folder cannot be examined, both count as being on the same device, so mirroring is
    // skipped unless forced.
    if (::stat(folder.c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0) return false;
    return a.st_dev != b.st_dev;
}

const DbFileInfo* FindFolded(const std::vector<DbFileInfo>& files, const std::string& name)
{
    for (const DbFileInfo& file : files)
        if (EqualFolded(file.name, name)) return &file;
    return nullptr;
}

bool SameFile(const DbFileInfo& a, const DbFileInfo* b)
{
    // A missing copy (null) never counts as the same file; otherwise both size and write time must
    // match.
    return b && b->size == a.size && b->lastWriteTime == a.lastWriteTime;
}

}  // namespace

CLocationDb::CLocationDb(const std::string& folder, const std::string& name, const LocationDefaults& defaults)
    : name_(name), folderInUse_(folder), givenFolder_(folder), defaults_(defaults)
{
}

DbOpenResult CLocationDb::Open(const DatabaseSourceSettings& source, bool mirror, bool force)
{
    // Each call starts again from the given folder, so a local copy chosen by an earlier call is
    // dropped unless mirroring succeeds again.
    folderInUse_ = givenFolder_;
    if (source.ftpEnabled && EqualFolded(givenFolder_, source.dataFolder))
        return source.ftpOnline ? FetchFromServer(source) : DbOpenResult::givenFolder;
    if (mirror && MirrorToLocalCopy(givenFolder_, folderInUse_, force) == 0) return DbOpenResult::localCopy;
    return DbOpenResult::givenFolder;
}

std::unique_ptr<CLocationDb> CLocationDb::OpenLocations(const std::string& folder, bool mirror, const char* name,
                                                        bool force, const DatabaseSourceSettings& source,
                                                        const LocationDefaults& defaults)
{
    auto db = std::make_unique<CLocationDb>(folder, name ? name : kLocationDbName, defaults);
    db->Open(source, mirror, force);
    return db;
}

std::unique_ptr<CLocationDb> CLocationDb::OpenZones(const std::string& folder, bool mirror, const char* name,
                                                    const DatabaseSourceSettings& source,
                                                    const LocationDefaults& defaults)
{
    auto db = std::make_unique<CLocationDb>(folder, name ? name : kZoneDbName, defaults);
    db->Open(source, mirror, false);
    return db;
}

DbOpenResult CLocationDb::FetchFromServer(const DatabaseSourceSettings& source)
{
    // The loop ends only by returning. A failed fetch is retried while the user chooses retry,
    // with a disconnect after each attempt. A failed connection offers retry, then going offline;
    // without prompts it gives notFetched at once.
    CServerFetch fetch(source.server);
    IPrompts* prompts = source.prompts;
    for (;;) {
        if (fetch.Connect()) {
            const bool fetched = fetch.Fetch(givenFolder_, name_);
            const bool again = !fetched && prompts && prompts->RetryCancel(source.fetchFailedText, source.caption);
            fetch.Disconnect();
            if (again) continue;
            return fetched ? DbOpenResult::fetched : DbOpenResult::notFetched;
        }
        // The message depends on whether the server offered only a connection without TLS.
        const std::string& failed = fetch.OfferedNoTls() ? source.noTlsText : source.connectFailedText;
        if (!prompts) return DbOpenResult::notFetched;
        if (prompts->RetryCancel(failed, source.caption)) continue;
        if (!prompts->YesNo(source.goOfflineText, source.caption)) return DbOpenResult::notFetched;
        if (source.goOffline) source.goOffline();
        return DbOpenResult::wentOffline;
    }
}

std::string CLocationDb::FilePath(const std::string& extension) const
{
    return folderInUse_ + "/" + name_ + "." + extension;
}

std::string CLocationDb::RecordFilePath(int number) const
{
    char extension[8];
    // Number 7 gives extension "007", so the path is folder/loggerdb.007.
    std::snprintf(extension, sizeof extension, "%03d", number);
    return FilePath(extension);
}

int CLocationDb::ReadIndexHeader(int& version, int& currentVersion, int& width1, int& width2) const
{
    // Defaults are set first, so a missing or short index leaves kMissingVersion and widths 4 and
    // 3, with 0 returned.
    currentVersion = kCurrentVersion;
    version = kMissingVersion;
    width1 = 4;
    width2 = 3;
    CSafeStdioFile index;
    uint8_t header[kIndexHeaderSize];
    if (!OpenForReading(index, FilePath("idx")) || index.Read(header, sizeof header) != sizeof header) return 0;
    // The version is stored as a float, so 2.11 becomes 211 after scaling and rounding.
    version = RoundToInt(le::F32(header + kVersionAt) * 100.0f);
    const int stored1 = header[kWidth1At], stored2 = header[kWidth2At];
    // Stored widths replace the defaults only after version 210, when each is at least 1 and they
    // fit the 7-character site code; for example, 5 and 2 are accepted.
    if (version > 210 && stored1 >= 1 && stored2 >= 1 && stored1 + stored2 <= kSiteCodeLength) {
        width1 = stored1;
        width2 = stored2;
    }
    return 1;
}

// Scans the entries in order after the header, skipping deleted ones, and compares keys without
// regard to case. It returns the offset of the first match, or -1. lastDeleted is the offset of
// the last deleted entry seen before the match, or before the end when there is no match. The
// caller's file position is restored either way.
int64_t CLocationDb::FindKey(CSafeStdioFile& index, const std::string& code, int64_t& lastDeleted)
{
    const int64_t restore = index.GetPosition();
    lastDeleted = -1;
    int64_t found = -1;
    if (index.Seek(kIndexHeaderSize, SEEK_SET) == kIndexHeaderSize) {
        uint8_t entry[kIndexEntrySize];
        for (int64_t at = kIndexHeaderSize; index.Read(entry, sizeof entry) == sizeof entry; at += kIndexEntrySize) {
            if (entry[kEntryDeleted] == 1) {
                lastDeleted = at;
                continue;
            }
            if (EqualFolded(KeyText(entry), code)) {
                found = at;
                break;
            }
        }
    }
    index.Seek(restore, SEEK_SET);
    return found;
}

uint16_t CLocationDb::RecordChecksum(const uint8_t* bytes, int length)
{
    uint32_t sum = 0;
    // Each byte is added as a signed char and the sum is cut to 16 bits, so {0x01, 0xFF} sums to 1
    // + (-1) = 0.
    for (int i = 0; i < length; ++i) sum += uint32_t(int32_t(int8_t(bytes[i])));
    return uint16_t(sum);
}

// Returns 0 or -1. On failure, fault gets its kind and, where there is one, the file involved.
int CLocationDb::ReadRecordRaw(const std::string& code, uint8_t* buffer, int length, LocationRecordFault* fault) const
{
    auto fail = [&](LocationRecordFault::Kind kind, std::string path = {}) {
        if (fault) *fault = {kind, std::move(path)};
        return -1;
    };
    if (length < 0) return fail(LocationRecordFault::notFound);
    CSafeStdioFile index;
    if (!OpenForReading(index, FilePath("idx"))) return fail(LocationRecordFault::notFound);
    int64_t lastDeleted = -1;
    const int64_t at = FindKey(index, code, lastDeleted);
    uint8_t entry[kIndexEntrySize];
    if (at < 0 || index.Seek(at, SEEK_SET) != at || index.Read(entry, sizeof entry) != sizeof entry)
        return fail(LocationRecordFault::notFound);
    const int number = le::I16(entry + kEntryNumber);
    const int64_t position = le::I32(entry + kEntryPosition);
    const std::string path = RecordFilePath(number);
    // A file number outside 0..999 or a negative position is reported as a bad sum against the
    // index file.
    if (number < 0 || number > 999 || position < 0) return fail(LocationRecordFault::sumDiffers, FilePath("idx"));

    CSafeStdioFile records;
    uint8_t head[kRecordHeadSize];
    if (!OpenForReading(records, path)) return fail(LocationRecordFault::notFound);
    if (records.Seek(position, SEEK_SET) != position || records.Read(head, sizeof head) != sizeof head)
        return fail(LocationRecordFault::cutShort, path);
    const int32_t stored = le::I32(head + kHeadLength);
    // A stored length larger than the buffer is rejected before any read. A shorter record leaves
    // the rest of the buffer zeroed.
    if (stored < 0 || stored > length) return fail(LocationRecordFault::sumDiffers, path);
    std::memset(buffer, 0, size_t(length));
    if (records.Read(buffer, size_t(stored)) != size_t(stored)) return fail(LocationRecordFault::cutShort, path);
    if (RecordChecksum(buffer, stored) != le::U16(head + kHeadChecksum)) return fail(LocationRecordFault::sumDiffers, path);
    if (fault) *fault = {};
    return 0;
}

int CLocationDb::ReadRecord(const std::string& code, uint8_t* buffer, int length, int& version,
                            int& currentVersion, LocationRecordFault* fault) const
{
    int width1 = 0, width2 = 0;
    // The return value is not needed here, because a missing index leaves version at
    // kMissingVersion.
    ReadIndexHeader(version, currentVersion, width1, width2);
    // The version read is passed back even on failure, so callers can try the layout of that
    // version.
    if (version != kCurrentVersion) {
        if (fault) *fault = {LocationRecordFault::notFound};
        return -1;
    }
    return ReadRecordRaw(code, buffer, length, fault);
}

int CLocationDb::ReadLocationRecord(const std::string& code, LocationRecord& record, LocationRecordFault* fault) const
{
    int version = 0, current = 0;
    if (ReadRecord(code, record.data(), int(record.size()), version, current, fault) == 0) {
        // Records already in the current layout are finalised with the default scale limit; older
        // ones get all the defaults through the upgrade.
        FinaliseLocationRecord(record, defaults_.defaultScaleLimit);
        return 0;
    }
    // No fallback follows a failed read of a current-version index. A size of 0 for an older
    // version also ends in -1.
    const int size = version == kCurrentVersion ? 0 : LocationRecordSize(version);
    if (size == 0) return -1;
    std::vector<uint8_t> stored(static_cast<size_t>(size));
    if (ReadRecordRaw(code, stored.data(), size, fault) != 0) return -1;
    return UpgradeLocationRecord(stored.data(), version, record, defaults_) ? 0 : -1;
}

int CLocationDb::ReadZoneRecord(const std::string& code, ZoneRecord& record) const
{
    int version = 0, current = 0;
    // Same fallback as the location records, without reporting a fault.
    if (ReadRecord(code, record.data(), int(record.size()), version, current) == 0) return 0;
    const int size = version == kCurrentVersion ? 0 : ZoneRecordSize(version);
    if (size == 0) return -1;
    std::vector<uint8_t> stored(static_cast<size_t>(size));
    if (ReadRecordRaw(code, stored.data(), size) != 0) return -1;
    return UpgradeZoneRecord(stored.data(), version, record) ? 0 : -1;
}

std::vector<std::string> CLocationDb::ListKeys() const
{
    std::vector<std::string> keys;
    CSafeStdioFile index;
    if (!OpenForReading(index, FilePath("idx")) || index.Seek(kIndexHeaderSize, SEEK_SET) != kIndexHeaderSize)
        return keys;
    uint8_t entry[kIndexEntrySize];
    while (index.Read(entry, sizeof entry) == sizeof entry)
        if (entry[kEntryDeleted] != 1) keys.push_back(KeyText(entry));
    return keys;
}

std::vector<DbFileInfo> CLocationDb::ListFiles(const std::string& folder, const std::string& name)
{
    std::vector<DbFileInfo> files;
    // Files that cannot be examined are left out, so they can neither match nor be compared later.
    for (const std::string& path : FindFiles(folder + "/" + name + ".*")) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;
        files.push_back({std::filesystem::path(path).filename().string(), int64_t(st.st_size), int64_t(st.st_mtime)});
    }
    return files;
}

// Returns 0 and sets folderInUse to localdbs under the current folder once every file matches.
// Otherwise it returns 255 and folderInUse stays at folder, with copying skipped when both folders
// lie on one device and force is off.
int CLocationDb::MirrorToLocalCopy(const std::string& folder, std::string& folderInUse, bool force) const
{
    folderInUse = folder;
    const std::string current = CurrentFolder();
    if (!force && !OnAnotherDevice(ResolveExistingPath(folder), current)) return 255;

    std::string local = current + "/localdbs";
    if (CreateDirectoryPath(local) != createDirectoryOk) return 255;
    local = current + "/localdbs";
    const std::vector<DbFileInfo> source = ListFiles(folder, name_);
    const std::vector<DbFileInfo> before = ListFiles(local, name_);
    for (const DbFileInfo& file : source) {
        const DbFileInfo* copy = FindFolded(before, file.name);
        // Only files whose local copy is missing or differs in size or time are copied again.
        if (SameFile(file, copy)) continue;
        // An existing copy keeps its own spelling of the name, so a name that differs only in case
        // is replaced, not doubled.
        const std::string target = local + "/" + (copy ? copy->name : file.name);
        RemoveFile(target, true);
        if (CopyFileWritable(ResolveExistingPath(folder) + "/" + file.name, target) != 0) return 255;
    }
    const std::vector<DbFileInfo> after = ListFiles(local, name_);
    // A second listing must show every source file with the same size and time, so a copy that
    // does not keep the write time fails.
    for (const DbFileInfo& file : source)
        if (!SameFile(file, FindFolded(after, file.name))) return 255;
    folderInUse = local;
    return 0;
}

uint8_t EnsureSiteFolder(const std::string& code, ZoneRecord* zone, const std::string& folder,
                         const SiteCodeWidths& widths, const DatabaseSourceSettings& source,
                         const LocationDefaults& defaults)
{
    // Returns 0 when the site folder exists or is created. It returns 255 for an empty code, a
    // code MakeSiteFolder rejects, or a zone record that cannot be read.
    if (code.empty()) return 255;
    std::string zoneCode = code, path;
    if (!MakeSiteFolder(folder, zoneCode, path, widths)) return 255;
    ZoneRecord scratch;
    // The zone code comes from MakeSiteFolder. The scratch record is read into when the caller
    // passes no zone, and the zone store is opened without mirroring on each call.
    if (CLocationDb::OpenZones(folder, false, nullptr, source, defaults)->ReadZoneRecord(zoneCode, zone ? *zone : scratch) != 0)
        return 255;
    std::error_code error;
    if (std::filesystem::is_directory(ResolveExistingPath(path), error)) return 0;
    return CreateDirectoryPath(path) == createDirectoryOk ? 0 : 255;
}
