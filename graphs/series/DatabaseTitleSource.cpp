#include "graphs/series/DatabaseTitleSource.h"

#include "datastore/locations/LocationDb.h"

CDatabaseTitleSource::CDatabaseTitleSource(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::optional<std::string> CDatabaseTitleSource::ZoneName(const std::string& zoneCode)
{
    std::unique_ptr<CLocationDb> zones = CLocationDb::OpenZones(dataFolder_);
    ZoneRecord zone;
    if (!zones || zones->ReadZoneRecord(zoneCode, zone) != 0) return std::nullopt;
    return zone.ZoneName();
}

std::optional<std::string> CDatabaseTitleSource::LocationName(const std::string& siteCode)
{
    const LocationRecord* site = Site(siteCode);
    return site ? std::optional<std::string>(site->Name()) : std::nullopt;
}

std::optional<std::string> CDatabaseTitleSource::ChannelText(const std::string& siteCode, int channel)
{
    const LocationRecord* site = Site(siteCode);
    if (!site || channel < 0 || channel >= LocationRecord::kChannels) return std::nullopt;
    return site->ChannelText(channel);
}

const LocationRecord* CDatabaseTitleSource::Site(const std::string& siteCode)
{
    if (siteCode != siteCode_ || !site_) {
        siteCode_ = siteCode;
        site_ = std::make_unique<LocationRecord>();
        std::unique_ptr<CLocationDb> locations = CLocationDb::OpenLocations(dataFolder_);
        if (!locations || locations->ReadLocationRecord(siteCode, *site_) != 0) site_.reset();
    }
    return site_.get();
}
