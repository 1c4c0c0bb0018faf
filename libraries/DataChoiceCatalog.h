#pragma once
// What the data choice offers, read from the data folder at each call: zones and sites from
// the zone and location databases, function data sets and groups, the logger file sets of a
// site folder and the lookup tables.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datastore/locations/LocationDb.h"
#include "libraries/DataChoiceSettings.h"
#include "libraries/DataRequest.h"

class SystemSettings;

struct CatalogEntry {
    std::string code;
    std::string name;  // bytes in the word table's code page
};

struct FileSetEntry {
    std::string basePath;  // folder, letter, number and piece: the data file without its header letter
    std::string text;      // the set's text (4/0)
    int32_t fileKind = DataRequestResult::kLoggerData;
};

class CDataChoiceCatalog {
public:
    explicit CDataChoiceCatalog(DataChoiceFolders folders);

    // False when the location index of the data folder cannot be read.
    bool HasLocationIndex() const { return indexRead_; }
    SiteCodeWidths Widths() const { return widths_; }

    std::vector<CatalogEntry> Zones() const;
    // The sites whose code begins with the zone's code padded to the first width.
    std::vector<CatalogEntry> Sites(const std::string& zoneCode) const;
    std::vector<CatalogEntry> SitesOfAllZones() const;
    // Channel texts of a site's location record, 16 entries (empty when none).
    std::vector<std::string> ChannelTexts(const std::string& siteCode) const;
    // Function groups: the folders "F<group>" of the configured function folder.
    std::vector<std::string> FunctionGroups() const;
    // The function data sets of the default folder (empty group) or of a group.
    std::vector<CatalogEntry> FunctionSets(const std::string& group) const;
    // The logger file sets of a site folder, one entry per letter, number and piece.
    std::vector<FileSetEntry> FileSets(const std::string& siteCode) const;
    std::vector<CatalogEntry> LookupTables() const;

private:
    DataChoiceFolders folders_;
    std::unique_ptr<CLocationDb> locations_;
    std::unique_ptr<CLocationDb> zones_;
    bool indexRead_ = false;
    SiteCodeWidths widths_;
};

// A code part right-aligned in its width with '_'; a longer part keeps its first characters.
std::string PadCodePart(const std::string& part, int width);

// The file kind of a data file named without its header letter: 0x14 or 0x13 by the first
// letter of the name when the header holds an interval, 0x15 when it holds only a high-rate
// interval, 0x13 otherwise.
int32_t DetectFileKind(const std::string& basePath);

// The request an all-zero request starts from: the configured period type, count, reference
// date and data kinds, every channel.
DataRequest DefaultDataRequest(const SystemSettings& settings);
