/*
 * Copies a site's flow parameters into the scaling; the first divisor count adds the site's two
 * divisor additions to its own count.
 */
#include "graphs/series/SeriesScaling.h"

#include "datastore/locations/LocationRecord.h"

void SeriesScaling::TakeFromLocation(const LocationRecord& site)
{
    divisorCount1 = site.DivisorCount1() + site.I32(LocationRecord::kDivisorAddition1) +
                    site.I32(LocationRecord::kDivisorAddition2);
    hourlyAllowance = site.HourlyAllowance();
    divisorCount2 = site.DivisorCount2();
    lengthDivisor = site.LengthDivisor();
    pipeDiameter = site.PipeDiameter();
}
