#pragma once
// Imports the logger file sets of a folder into their site folders, as a download from a
// logger would leave them, and names the last one in "lastdnld.nam".
//
// A set is every file "<letter><number %04d><piece %03d>.<channel %02d><last letter>" of one
// letter and number. Each set goes to the site folder of the site code in its header (A/18)
// under the next file number after the highest one of its letter there, so nothing already
// in the site folder is overwritten. Each set lands whole or not at all, and a failure removes
// the sets this import landed before it, so the site folders hold what they held before.
#include <string>
#include <vector>

#include "datastore/locations/LocationDb.h"

struct LoggerSetImportSettings {
    std::string dataFolder;
    SiteCodeWidths widths;
    DatabaseSourceSettings source;
    LocationDefaults defaults;
    std::string lastDownloadPath;  // "lastdnld.nam" in the current folder
};

enum class ImportOutcome {
    imported,
    noFileSet,        // the folder holds no header file of a logger file set
    unreadableHeader, // a set's header cannot be read or lacks its site code
    unsafeSiteCode,   // the site code cannot stand in a path
    noSiteFolder,     // the zone is not in the zone database, or the folder cannot be made
    numbersUsedUp,    // the site folder holds file number 9999 of the set's letter
    copyFailed,
    nameNotWritten,   // "lastdnld.nam" could not be written
};

struct ImportedSet {
    std::string siteCode;
    std::string basePath;  // site folder, letter, new number and first piece: no extension
    int fileCount = 0;
};

struct ImportReport {
    ImportOutcome outcome = ImportOutcome::noFileSet;
    std::vector<ImportedSet> sets;  // the sets imported, in name order
    std::string failedName;         // the set, site or file the failure concerns (a copy: the source's path)
    std::string failedFolder;       // a copy: the site folder it went to
    std::string errorText;          // a copy: why it failed
};

ImportReport ImportLoggerFileSets(const std::string& sourceFolder, const LoggerSetImportSettings& settings);
