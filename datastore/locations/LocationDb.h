#pragma once
// The location and zone databases: an index (".idx") of 24-byte entries behind a 132-byte
// header, a name index (".nmx"), numbered record files (".%03d") and an update marker (".upd").
// The system reads them and never adds or changes records. When the data folder mirrors an
// FTP server the files are fetched first; when it lies on another device a local copy under
// "localdbs" is read instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datastore/locations/LocationRecord.h"
#include "datastore/server/ServerFetch.h"

class CSafeStdioFile;
class IPrompts;

// Where a database is opened from and what the FTP branch of opening needs.
struct DatabaseSourceSettings {
    bool ftpEnabled = false;
    bool ftpOnline = false;
    std::string dataFolder;
    ServerSettings server;
    std::function<void()> goOffline;  // Yes to the go-offline question
    std::string fetchFailedText;      // Retry/Cancel after a failed fetch
    std::string connectFailedText;    // Retry/Cancel after a failed connect
    std::string noTlsText;            // Retry/Cancel after a server offered no TLS
    std::string goOfflineText;        // Yes/No after Cancel
    std::string caption;
    // Who is asked the questions above; none: a failed fetch is given up and the folder stays online.
    IPrompts* prompts = nullptr;
};

// Where CLocationDb::Open left the files it reads.
enum class DbOpenResult {
    givenFolder,     // the folder as given
    localCopy,       // the copy under "<current folder>/localdbs"
    fetched,         // the given folder, just fetched from the server
    notFetched,      // the given folder as it was: the fetch failed and the user cancelled
    wentOffline,     // as notFetched, and the user chose to work offline
};

struct DbFileInfo {
    std::string name;
    int64_t size = 0;
    int64_t lastWriteTime = 0;  // seconds
};

// Why a record could not be read: not listed, or listed and damaged, in the file named.
struct LocationRecordFault {
    enum Kind { none, notFound, cutShort, sumDiffers } kind = none;
    std::string path{};
    bool Damaged() const { return kind == cutShort || kind == sumDiffers; }
};

class CLocationDb {
public:
    static constexpr int kCurrentVersion = 310;
    static constexpr int kMissingVersion = -100;
    static constexpr int kIndexHeaderSize = 132;
    static constexpr int kIndexEntrySize = 24;
    static constexpr int kKeySize = 12;
    static constexpr int kRecordHeadSize = 20;

    // Reads the folder as given until Open says otherwise.
    CLocationDb(const std::string& folder, const std::string& name, const LocationDefaults& defaults);
    CLocationDb(const CLocationDb&) = delete;
    CLocationDb& operator=(const CLocationDb&) = delete;

    // When the folder is the data folder of an online FTP source the files are fetched first,
    // asking Retry/Cancel on failure and then whether to go offline; otherwise, with `mirror`,
    // a folder on another device (any folder with `force`) is read from a local copy.
    DbOpenResult Open(const DatabaseSourceSettings& source, bool mirror, bool force);

    // A new database opened as above; a null name means "loggerdb" or "zonedb".
    static std::unique_ptr<CLocationDb> OpenLocations(const std::string& folder, bool mirror, const char* name,
                                                      bool force, const DatabaseSourceSettings& source,
                                                      const LocationDefaults& defaults);
    static std::unique_ptr<CLocationDb> OpenZones(const std::string& folder, bool mirror, const char* name,
                                                  const DatabaseSourceSettings& source,
                                                  const LocationDefaults& defaults);

    // 1 when the 132-byte header was read. Version is the stored f32 times 100 rounded, or
    // -100 for a missing or short header; widths are 4 and 3 for version 210 and below and
    // whenever the stored pair does not fit a seven-character site code.
    int ReadIndexHeader(int& version, int& currentVersion, int& width1, int& width2) const;
    // Byte position of the live entry whose key equals the code without regard to case, -1 when
    // none; the position of the last deleted entry passed (-1 when none). The file position stays.
    static int64_t FindKey(CSafeStdioFile& index, const std::string& code, int64_t& lastDeleted);
    // 0 when the record was read and its checksum matches, -1 otherwise. Bytes of the buffer
    // past the stored length are zero.
    int ReadRecordRaw(const std::string& code, uint8_t* buffer, int length, LocationRecordFault* fault = nullptr) const;
    // As ReadRecordRaw, but only for a database of the current layout; the versions are always reported.
    int ReadRecord(const std::string& code, uint8_t* buffer, int length, int& version, int& currentVersion,
                   LocationRecordFault* fault = nullptr) const;
    // 0 or -1; records of older layouts are upgraded. The fault tells a damaged record from
    // one that is not there.
    int ReadLocationRecord(const std::string& code, LocationRecord& record, LocationRecordFault* fault = nullptr) const;
    int ReadZoneRecord(const std::string& code, ZoneRecord& record) const;
    // The codes of the live index entries, in index order.
    std::vector<std::string> ListKeys() const;

    static uint16_t RecordChecksum(const uint8_t* bytes, int length);
    // The files "<folder>/<name>.*" with size and last-write time, sorted by name.
    static std::vector<DbFileInfo> ListFiles(const std::string& folder, const std::string& name);
    // 0 when the local copy under "<current folder>/localdbs" is in use, 255 when the given folder is.
    int MirrorToLocalCopy(const std::string& folder, std::string& folderInUse, bool force) const;

    const std::string& Name() const { return name_; }
    // The index file, without which no record can be read.
    std::string IndexPath() const { return FilePath("idx"); }
    const std::string& FolderInUse() const { return folderInUse_; }
    const std::string& GivenFolder() const { return givenFolder_; }

private:
    std::string FilePath(const std::string& extension) const;
    std::string RecordFilePath(int number) const;
    DbOpenResult FetchFromServer(const DatabaseSourceSettings& source);

    std::string name_;
    std::string folderInUse_;
    std::string givenFolder_;
    LocationDefaults defaults_;
};

// 0 when the zone folder of the code exists or was created, 255 when the code is empty or not
// safe in a path, the zone database of the folder lacks it, or the folder cannot be made. The
// zone record is read into `zone` when one is given.
uint8_t EnsureSiteFolder(const std::string& code, ZoneRecord* zone, const std::string& folder,
                         const SiteCodeWidths& widths, const DatabaseSourceSettings& source,
                         const LocationDefaults& defaults);
