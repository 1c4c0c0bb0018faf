/*
 * Answers title lookups for zone names, site names and channel texts from two location databases,
 * either of which may be null. Zone lookups read the database every time, while site and channel
 * lookups share one cached location record, so repeated questions about one site read it once.
 */
#include "graphs/series/DatabaseTitleSource.h"

#include "datastore/locations/LocationDb.h"

CDatabaseTitleSource::CDatabaseTitleSource(const CLocationDb* zones, const CLocationDb* locations)
    : zones_(zones), locations_(locations)
{
}

std::optional<std::string> CDatabaseTitleSource::ZoneName(const std::string& zoneCode)
{
    ZoneRecord zone;
    if (!zones_ || zones_->ReadZoneRecord(zoneCode, zone) != 0) return std::nullopt;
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
    // Channels are counted from 0 here, from 0 to kChannels - 1.
    if (!site || channel < 0 || channel >= LocationRecord::kChannels) return std::nullopt;
    return site->ChannelText(channel);
}

const LocationRecord* CDatabaseTitleSource::Site(const std::string& siteCode)
{
    // A failed read drops the cache, so the next call for the same code reads the database again
    // instead of returning a stale record.
    if (siteCode != siteCode_ || !site_) {
        siteCode_ = siteCode;
        site_ = std::make_unique<LocationRecord>();
        if (!locations_ || locations_->ReadLocationRecord(siteCode, *site_) != 0) site_.reset();
    }
    return site_.get();
}
