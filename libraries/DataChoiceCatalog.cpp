/*
 * Lists what the data choice can offer, reading the data folder again on every call. The
 * constructor opens the location and zone databases once and reads the location index header,
 * which gives the two code-part widths. Those widths pad zone codes into site prefixes and locate
 * a site's file folder. Function groups and sets, a site's logger file sets and lookup tables come
 * from file and folder names, with their titles read from headers. Free helpers pad code parts,
 * classify a data file by its header, and build a default request from the system settings.
 */
#include "libraries/DataChoiceCatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/LookupTable.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/settings/SystemSettings.h"

namespace fs = std::filesystem;

namespace {

// Keys handed to the typed SystemSettings readers in DefaultDataRequest; the type noted beside
// each must match the reader used.
constexpr size_t kDefaultPeriodType = 48062;  // i16
constexpr size_t kDefaultCount = 48064;       // i32
constexpr size_t kDefaultReferenceDate = 48068;

// Last path component, so "/data/F12001.00H" gives "F12001.00H".
std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Sizes must match before any byte is compared; the unsigned char cast keeps std::toupper defined
// for bytes above 127.
bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// "F<code>001.00H" files of a folder.
std::vector<CatalogEntry> SetsIn(const std::string& folder)
{
    std::vector<CatalogEntry> sets;
    // The code is the name without its leading "F" and its trailing seven characters "001.00H":
    // "FABC001.00H" (11 characters) gives substr(1, 3) = "ABC". The pattern guarantees at least
    // eight characters, so the length never goes negative. Codes that IsSafeFunctionCode rejects
    // are skipped.
    for (const std::string& path : FindFiles(folder + "/F*001.00H")) {
        const std::string name = FileName(path);
        const std::string code = name.substr(1, name.size() - 8);
        if (!IsSafeFunctionCode(code)) continue;
        // 61 zero bytes take up to 60 title characters and stay terminated.
        char title[61] = {};
        CRecordFile().ReadRecord(path, 'E', 8, title, 1, 60, false);
        sets.push_back({code, title});
    }
    return sets;
}

}  // namespace

CDataChoiceCatalog::CDataChoiceCatalog(DataChoiceFolders folders) : folders_(std::move(folders))
{
    locations_ = CLocationDb::OpenLocations(folders_.dataFolder, false, nullptr, false, folders_.source, folders_.defaults);
    zones_ = CLocationDb::OpenZones(folders_.dataFolder, false, nullptr, folders_.source, folders_.defaults);
    int version = 0, current = 0;
    // Only a return of 1 counts as read; the version numbers are not kept, and the widths are
    // whatever the call leaves in widths_.
    indexRead_ = locations_->ReadIndexHeader(version, current, widths_.width1, widths_.width2) == 1;
}

std::vector<CatalogEntry> CDataChoiceCatalog::Zones() const
{
    std::vector<CatalogEntry> zones;
    for (const std::string& key : zones_->ListKeys()) {
        ZoneRecord record;
        // A zone whose record cannot be read is still listed, with an empty name.
        zones.push_back({key, zones_->ReadZoneRecord(key, record) == 0 ? record.ZoneName() : std::string()});
    }
    return zones;
}

std::vector<CatalogEntry> CDataChoiceCatalog::Sites(const std::string& zoneCode) const
{
    // Zone "7" with width1 3 gives the prefix "__7", which matches "__7AB" or "__7ab". A site code
    // shorter than the prefix yields a shorter substring, which fails the size check in
    // EqualNoCase.
    const std::string prefix = PadCodePart(zoneCode, widths_.width1);
    std::vector<CatalogEntry> sites;
    for (CatalogEntry& site : SitesOfAllZones())
        if (EqualNoCase(site.code.substr(0, prefix.size()), prefix)) sites.push_back(std::move(site));
    return sites;
}

std::vector<CatalogEntry> CDataChoiceCatalog::SitesOfAllZones() const
{
    std::vector<CatalogEntry> sites;
    for (const std::string& key : locations_->ListKeys()) {
        LocationRecord record;
        sites.push_back({key, locations_->ReadLocationRecord(key, record) == 0 ? record.Name() : std::string()});
    }
    return sites;
}

std::vector<std::string> CDataChoiceCatalog::ChannelTexts(const std::string& siteCode) const
{
    // Always kChannels entries; they stay empty when the record cannot be read.
    std::vector<std::string> texts(LocationRecord::kChannels);
    LocationRecord record;
    if (locations_->ReadLocationRecord(siteCode, record) == 0)
        for (int n = 0; n < LocationRecord::kChannels; ++n) texts[size_t(n)] = record.ChannelText(n);
    return texts;
}

std::vector<std::string> CDataChoiceCatalog::FunctionGroups() const
{
    std::set<std::string> groups;
    std::error_code error;
    const fs::path base = ResolveExistingPath(folders_.functionFolder);
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Matches directories named F or f plus a code that passes IsSafeCode and is shorter than
        // kFirstTextWidth. The set removes the duplicate when "Fx" and "fx" both exist and returns
        // the codes sorted. A directory error ends the scan with the groups found so far.
        if (it->is_directory(error) && name.size() > 1 && (name[0] == 'F' || name[0] == 'f') &&
            name.size() - 1 < DataRequest::kFirstTextWidth && IsSafeCode(name.substr(1), 19))
            groups.insert(name.substr(1));
    }
    return {groups.begin(), groups.end()};
}

std::vector<CatalogEntry> CDataChoiceCatalog::FunctionSets(const std::string& group) const
{
    if (group.empty()) return SetsIn(GetFunctionFolder(folders_.dataFolder, ""));
    // An empty group means the default function folder of the data folder; a group code that fails
    // IsSafeCode yields no sets rather than a path.
    if (!IsSafeCode(group, DataRequest::kFirstTextWidth - 1)) return {};
    return SetsIn(folders_.functionFolder + "/F" + group);
}

std::vector<FileSetEntry> CDataChoiceCatalog::FileSets(const std::string& siteCode) const
{
    std::string second = siteCode, folder;
    if (!MakeSiteFilePath(folders_.dataFolder, nullptr, second, siteCode, folder, widths_)) return {};
    std::vector<FileSetEntry> sets;
    std::set<std::string> seen;
    // Only 12-character names that ParseLoggerFileName accepts count. Dropping the last four
    // characters, the dot and extension, gives the base path. The seen set keeps the first header
    // found for each base name, so a set with several headers appears once.
    for (const std::string& path : FindFiles(folder + "/*.??H")) {
        LoggerFileName name;
        const std::string file = FileName(path);
        if (file.size() != 12 || !ParseLoggerFileName(file, name)) continue;
        const std::string basePath = path.substr(0, path.size() - 4);
        if (!seen.insert(FileName(basePath)).second) continue;
        LoggerHeader header;
        ReadLoggerHeader(path, header);
        sets.push_back({basePath, header.comment.value_or(""), DetectFileKind(basePath)});
    }
    return sets;
}

std::vector<CatalogEntry> CDataChoiceCatalog::LookupTables() const
{
    std::vector<CatalogEntry> tables;
    for (const std::string& path : FindFiles(folders_.dataFolder + "/LOOKUP/L*001.00H")) {
        const std::string file = FileName(path);
        // Same name cut as in SetsIn: "LTAB001.00H" gives "TAB".
        const std::string name = file.substr(1, file.size() - 8);
        if (!IsValidLookupTableName(name)) continue;
        std::string text;
        ReadLookupTableName(folders_.dataFolder, name, text);
        tables.push_back({name, text});
    }
    return tables;
}

std::string PadCodePart(const std::string& part, int width)
{
    // The width is clamped to 0..7: ("7", 3) gives "__7", ("ABCD", 3) gives "ABC", and a negative
    // width gives "".
    const size_t w = size_t(std::clamp(width, 0, 7));
    if (part.size() >= w) return part.substr(0, w);
    return std::string(w - part.size(), '_') + part;
}

int32_t DetectFileKind(const std::string& basePath)
{
    // Only the first header that FindFiles returns is read. No header, or one that cannot be read,
    // gives kLoggerData.
    const std::vector<std::string> headers = FindFiles(basePath + ".??H");
    if (headers.empty()) return DataRequestResult::kLoggerData;
    LoggerHeader header;
    if (!ReadLoggerHeader(headers.front(), header)) return DataRequestResult::kLoggerData;
    if (header.intervalSeconds) {
        const std::string file = FileName(headers.front());
        return !file.empty() && (file[0] == 'A' || file[0] == 'a') ? DataRequestResult::kLoggerDataA
                                                                   : DataRequestResult::kLoggerData;
    }
    return header.highRateInterval ? DataRequestResult::kHighRateData : DataRequestResult::kLoggerData;
}

DataRequest DefaultDataRequest(const SystemSettings& settings)
{
    DataRequest request;
    request.SetPeriodType(settings.I16(kDefaultPeriodType));
    request.SetCount(settings.I32(kDefaultCount));
    request.SetReferenceDate(settings.I32(kDefaultReferenceDate));
    request.SetDataKinds(settings.U16(SystemSettings::kDataKinds));
    // The channel is always every channel, whatever the settings hold.
    request.SetChannel(DataRequest::kAllChannels);
    return request;
}
