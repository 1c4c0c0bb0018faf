#pragma once
// The series made from one value array by its show set: the plain series and the daily
// minimum, maximum, mean, times of the minimum and maximum, daily total and running total,
// each with its file name, type code and the unit and display choices it takes.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/loading/Resampling.h"

constexpr uint16_t kFlowTypeCode = 2;
constexpr uint16_t kTimeOfDayTypeCode = 20;
constexpr uint16_t kVolumeTypeCode = 23;

struct DailySeriesInput {
    std::string fileName;  // empty: none
    int32_t start = 0;
    int32_t interval = 0;
    SampleArray values;
    std::vector<uint16_t> status;
    uint8_t showSet = 0;
    uint16_t typeCode = 0;
    DailyWindow window;
};

struct DailySeriesPiece {
    uint8_t bit = 0;
    std::string fileName;
    uint16_t typeCode = 0;
    int32_t start = 0;
    int32_t interval = 0;
    SampleArray values;
    std::vector<uint16_t> status;
    bool takesUserUnit = false;
    bool carriesStatisticOption = false;
};

// The three letters of a show-set bit ("MNT", "MXT", ...); empty for none.
const char* ShowSetLetters(uint8_t bit);

// The file name with the last characters of its file-name part replaced; unchanged when
// there is no file name or its file-name part is too short.
std::string ReplaceNameEnding(const std::string& fileName, const std::string& ending);

// The four characters before the last seven of the file-name part; empty when it is too short.
std::string FunctionCodeFromFileName(const std::string& fileName);

// The pieces in bit order. Nothing for an interval of 0 or less or no samples. Flow totals
// and running totals become volumes: multiplied by the interval, type code 23.
std::vector<DailySeriesPiece> BuildDailySeries(DailySeriesInput input);
