#pragma once
// The check of a data folder's location index: its layout version and site-code widths, and
// whether this program reads it.
#include <cstdint>
#include <string>

#include "datastore/locations/LocationDb.h"

class CWordTable;
class IPrompts;

struct LocationIndexSettings {
    std::string dataFolder;
    std::string databaseName;    // the location database's base name
    int32_t highestVersion = 0;  // the highest layout version this program reads
    DatabaseSourceSettings source;
    LocationDefaults defaults;
};

struct LocationIndexState {
    int32_t version = CLocationDb::kMissingVersion;  // kMissingVersion when there is no index
    int32_t highestVersion = 0;
    int16_t width1 = 4;
    int16_t width2 = 3;

    bool Missing() const { return version == CLocationDb::kMissingVersion; }
    bool Understood() const { return !Missing() && version <= highestVersion; }
};

// Opens the location database of the data folder (fetching it first when the folder mirrors
// an FTP server; the source's prompts ask what to do when the fetch fails) and reads its header.
LocationIndexState ReadLocationIndex(const LocationIndexSettings& settings);

// Tells the user that the index is missing or newer than this program reads; nothing when it
// is understood.
void TellLocationIndexProblem(const LocationIndexState& state, const CWordTable& words, IPrompts& prompts);
