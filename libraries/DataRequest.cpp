/*
 * Writes the averaging period's three values into their 32-bit slots and tests whether all 88
 * bytes are zero.
 */
#include "libraries/DataRequest.h"

#include <algorithm>

void DataRequest::SetAveragePeriod(uint16_t seconds, uint16_t minutes, uint16_t hours)
{
    SetU32(kAverageSeconds, seconds);
    SetU32(kAverageMinutes, minutes);
    SetU32(kAverageHours, hours);
}

bool DataRequest::IsEmpty() const
{
    return std::all_of(data(), data() + size(), [](uint8_t b) { return b == 0; });
}
