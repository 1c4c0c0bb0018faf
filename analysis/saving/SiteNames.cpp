/*
 * Builds SiteNames from the four texts of a location choice and finds the site's folder. The
 * folder is given only when the path can be made, the site code has seven characters and passes
 * IsSafeCode, and the path's last part is R followed by that code.
 */
#include "analysis/saving/SiteNames.h"

#include <filesystem>

#include "datastore/locations/LocationRecord.h"

namespace {
constexpr size_t kSiteCodeLength = 7;
}

SiteNames SiteNamesOfChoice(const std::string texts[4], bool split)
{
    SiteNames site;
    site.split = split;
    if (split) {
        site.zoneCode = texts[0];
        site.zoneName = texts[1];
        site.locationCode = texts[2];
    } else {
        // Unsplit, the zone and location texts are joined into one code.
        site.locationCode = texts[0] + texts[2];
    }
    site.locationName = texts[3];
    return site;
}

bool SiteFolderOf(const std::string& dataFolder, SiteNames& site, const SiteCodeWidths& widths, std::string& folder)
{
    folder.clear();
    std::string unused;
    std::string path;
    // Split codes pass the zone code and the location code. An unsplit site passes no zone and its
    // whole code as the location argument.
    const bool made = site.split ? MakeSiteFilePath(dataFolder, &site.zoneCode, site.locationCode, "", path, widths)
                                 : MakeSiteFilePath(dataFolder, nullptr, unused, site.locationCode, path, widths);
    // On every false return, folder stays cleared.
    if (!made || site.SiteCode().size() != kSiteCodeLength || !IsSafeCode(site.SiteCode(), kSiteCodeLength)) return false;
    // Rejects a path whose final component is not exactly R plus the site code.
    if (std::filesystem::path(path).filename().string() != "R" + site.SiteCode()) return false;
    folder = path;
    return true;
}
