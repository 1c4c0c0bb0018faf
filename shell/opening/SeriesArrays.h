#pragma once
// One value array on its way to becoming a graph series, with what the series takes from its
// source: names, channel record, user unit, scaling values, window and averaging.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/channels/Units.h"
#include "graphs/series/LoggerSetTexts.h"
#include "graphs/series/SeriesOrigin.h"
#include "graphs/series/SeriesScaling.h"
#include "shell/opening/TimeWindowRecord.h"

struct SeriesArrays {
    std::string fileName;     // empty: none
    std::string name;         // the set code, or the site code of a site channel
    std::string secondName;   // the set's title, or the location's name
    std::string channelText;  // of a site channel
    std::string title;        // set by the daily series for each piece
    int32_t start = 0;        // beginning of the first sample's interval
    int32_t interval = 0;
    SampleArray values;
    std::vector<uint16_t> status;
    UnitCategoryRecord channelName;  // name and type code
    std::optional<UnitRecord> userUnit;
    SeriesScaling scaling;    // the five scaling values and the series factor (total factor)
    uint8_t statisticOption = 0;  // the display byte of daily series: drawn as steps
    int channel = -1;         // a site channel, or -1 for a function series
    TimeWindowRecord window;  // daily window and averaging
    SeriesOrigin origin = SeriesOrigin::madeByTool;
    LoggerSetTexts textSets;  // a site channel's file sets, which keep its texts
};
