#pragma once
// Title parts read from the zone and location databases of a data folder.
#include <memory>
#include <optional>
#include <string>

#include "datastore/locations/LocationRecord.h"
#include "graphs/series/SeriesTitles.h"

class CDatabaseTitleSource : public ISiteTitleSource {
public:
    explicit CDatabaseTitleSource(std::string dataFolder);

    std::optional<std::string> ZoneName(const std::string& zoneCode) override;
    std::optional<std::string> LocationName(const std::string& siteCode) override;
    std::optional<std::string> ChannelText(const std::string& siteCode, int channel) override;

private:
    const LocationRecord* Site(const std::string& siteCode);

    std::string dataFolder_;
    std::string siteCode_;
    std::unique_ptr<LocationRecord> site_;  // the last site read, null when it could not be
};
