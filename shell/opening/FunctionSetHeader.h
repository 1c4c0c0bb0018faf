#pragma once
// The header of a function data set ("F<code>001.00H"): its title, the five scaling values,
// the lookup table and show set, the daily window, the channel name record and the user unit.
#include <cstdint>
#include <optional>
#include <string>

#include "datastore/channels/Units.h"
#include "graphs/series/SeriesScaling.h"
#include "shell/opening/TimeWindowRecord.h"

// The scaling values of a series: two integers and three floats, in the loaders' order.
struct ScalingValues {
    int32_t first = 1;
    int32_t second = 1;
    float third = 0.0f;
    float fourth = 1.0f;
    float fifth = 100.0f;

    // First and second are the divisor counts, third the hourly allowance, fourth the length
    // divisor, fifth the pipe diameter.
    void ApplyTo(SeriesScaling& scaling) const
    {
        scaling.divisorCount1 = first;
        scaling.divisorCount2 = second;
        scaling.hourlyAllowance = third;
        scaling.lengthDivisor = fourth;
        scaling.pipeDiameter = fifth;
    }
};

struct FunctionSetHeader {
    std::string title;                 // E/8, else E/1
    uint8_t scalingSource = 1;         // E/2
    ScalingValues scaling;             // E/4, E/3, E/5, E/9, E/12
    std::string lookupCode;            // E/7 bytes 0 to 4
    bool lookupOn = false;             // E/7 byte 5
    uint8_t showSet = 8;               // E/7 byte 6 (0 read as 8)
    std::optional<TimeWindowRecord> window;     // E/13, else E/11 converted
    std::optional<UnitCategoryRecord> channel;  // 6/128
    std::optional<UnitRecord> userUnit;         // 6/130
};

// Reads what the header holds; absent records keep their defaults, the fifth scaling value
// that of `defaultScaleLimit`. A missing or unreadable header gives the defaults.
FunctionSetHeader ReadFunctionSetHeader(const std::string& headerPath, float defaultScaleLimit);
