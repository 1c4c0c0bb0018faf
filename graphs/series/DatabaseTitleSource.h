#pragma once
// Title parts read from open zone and location databases.
#include <memory>
#include <optional>
#include <string>

#include "datastore/locations/LocationRecord.h"
#include "graphs/series/SeriesTitles.h"

class CLocationDb;

class CDatabaseTitleSource : public ISiteTitleSource {
public:
    // Either database may be null (its parts are then left out); both must outlive the source.
    CDatabaseTitleSource(const CLocationDb* zones, const CLocationDb* locations);

    std::optional<std::string> ZoneName(const std::string& zoneCode) override;
    std::optional<std::string> LocationName(const std::string& siteCode) override;
    std::optional<std::string> ChannelText(const std::string& siteCode, int channel) override;

private:
    const LocationRecord* Site(const std::string& siteCode);

    const CLocationDb* zones_;
    const CLocationDb* locations_;
    std::string siteCode_;
    std::unique_ptr<LocationRecord> site_;  // the last site read, null when it could not be
};
