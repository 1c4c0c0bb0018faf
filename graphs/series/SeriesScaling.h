#pragma once
// The statistics and flow-figure parameters of a series.
#include <cstdint>

class LocationRecord;

struct SeriesScaling {
    int32_t divisorCount1 = 1;
    float hourlyAllowance = 0.0f;
    int32_t divisorCount2 = 1;
    float totalFactor = 1.0f;
    uint8_t summationFlag = 0;
    float lengthDivisor = 1.0f;
    float pipeDiameter = 100.0f;
    float threshold = 0.0f;
    uint8_t thresholdOn = 0;

    // The divisor counts, hourly allowance, length divisor and pipe diameter of a site.
    void TakeFromLocation(const LocationRecord& site);
};
