#pragma once
// The configuration values that series, their loading and their statistics read. The caller
// builds them from the configuration when an operation runs and passes them in.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/Units.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesStatistics.h"

class CWordTable;

// The word texts a series shows: the names of the built-in unit categories, the unit of a
// series without a category, the inline units text and the labels of the four alarm lines.
struct SeriesTexts {
    static constexpr int kAlarmLines = 4;

    std::array<std::string, kLastBuiltInCategory + 1> categoryNames;  // by code; [0] for codes below 1
    std::string noCategoryUnit;
    std::string inlineUnits;
    std::array<std::string, kAlarmLines> alarmLabels;

    const std::string& CategoryName(int code) const
    {
        return categoryNames[size_t(std::clamp(code, 0, kLastBuiltInCategory))];
    }
};

SeriesTexts MakeSeriesTexts(const CWordTable& words);

struct SeriesSettings {
    static constexpr int kTitleParts = 20;

    int unitsSystem = 0;          // 1 US gallons, 2 imperial gallons, else litres
    float seriesFactor = 1.0f;    // the total factor of series loaded from logger files
    uint8_t summationFlag = 1;
    float defaultScaleLimit = 100.0f;
    bool applyDaylightSaving = false;
    bool zeroLineOn = false;
    bool alarmLinesOff = false;
    std::array<uint8_t, kTitleParts> siteTitleParts{};
    std::array<uint8_t, kTitleParts> functionTitleParts{};
    std::vector<DaylightChange> daylightChanges;
    std::string unitsFolder;
    std::string unitsFilePath;  // the units text file of the units system
    std::string dataFolder;
    // The time-zone label: the source name of every series made without one of its own, which
    // a time axis shows as its title.
    std::string timeZoneLabel;
    StatisticsSettings statistics;
    SeriesTexts texts;
};
