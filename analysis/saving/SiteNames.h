#pragma once
// The codes and names of a site as the save dialogs show them, and the folder of its files.
#include <string>

struct SiteCodeWidths;

struct SiteNames {
    bool split = false;  // site codes are split into a zone part and a location part
    std::string zoneCode;
    std::string zoneName;
    std::string locationCode;  // unsplit: the whole site code
    std::string locationName;

    std::string SiteCode() const { return split ? zoneCode + locationCode : locationCode; }
};

// The location chosen through the data-choice library (zone code, zone name, location code,
// location name); unsplit, the location code is the zone code followed by the location code.
SiteNames SiteNamesOfChoice(const std::string texts[4], bool split);

// The site folder of the site's code in the data folder ("<zone folder>/R<code>"), with the
// codes padded to their widths. False when a code could change what the path names (a
// separator, "..") or the site code is not seven characters.
bool SiteFolderOf(const std::string& dataFolder, SiteNames& site, const SiteCodeWidths& widths, std::string& folder);
