#pragma once
// The configuration values the tables read, handed over by their caller.
#include <cstdint>
#include <functional>
#include <string>

#include "graphs/series/SeriesStatistics.h"

class CUnitTable;

// The unit in which the statistics show a total volume.
struct VolumeUnit {
    std::string name;
    float factor = 1.0f;
    float offset = 0.0f;
};

struct TableSettings {
    StatisticsSettings statistics;  // bands, whole-sum flag, units system
    std::string currency;
    int dateOrder = 3;
    float defaultScaleLimit = 100.0f;
    // The offset of the day's start from midnight for an interval.
    std::function<int32_t(int32_t interval)> dayStartOffset = [](int32_t) { return 0; };
    int rawValueMode = 0;   // 0 engineering values, 1 counts in decimal, other values in hexadecimal
    bool hideFlagged = false;
    bool editData = false;  // the edit-data start mode
    VolumeUnit volumeUnit;

    bool Gallons() const { return statistics.unitsSystem == 1 || statistics.unitsSystem == 2; }
};

// The chosen unit of the volume category in the units file, found in the unit table;
// `unnamed` with factor 1 and offset 0 when the table has no such unit.
VolumeUnit LookUpVolumeUnit(const CUnitTable& units, const std::string& unitsFilePath, const std::string& unnamed);
