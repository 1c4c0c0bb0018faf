#pragma once
// What the pages of Derive Graph share: the result's lookup table, show set, category and
// unit, and its daily window and averaging; and the checks made on them before a window is
// made.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/Units.h"
#include "analysis/derive/SeriesDeriver.h"

// The daily window (seconds of the day) and the averaging period as its three fields.
struct DeriveTimes {
    bool windowOn = false;
    int32_t windowStart = 0;
    int32_t windowEnd = 0;
    bool averagingOn = false;
    uint16_t averageHours = 0;
    uint16_t averageMinutes = 0;
    uint16_t averageSeconds = 0;

    int32_t AveragingPeriod() const
    {
        return 3600 * int32_t(averageHours) + 60 * int32_t(averageMinutes) + int32_t(averageSeconds);
    }
};

struct DeriveSettings {
    std::string lookupName;  // the output lookup table, at most 4 characters
    bool applyLookup = false;
    uint8_t showSet = 0x08;
    UnitCategoryRecord category;  // code 0: the first graph's category
    UnitRecord unit;              // empty name: the category's own unit
    DeriveTimes times;
};

// The averaging fields: hours take 5 characters up to 65,535, what the stored u16 holds;
// minutes and seconds 2 characters up to 59.
enum class TimeField { hours, minutes, seconds };
struct TimeFieldLimits {
    int width;
    int upper;
};
TimeFieldLimits LimitsOf(TimeField field);
// The field's first `width` characters as a whole number from 0 to its upper limit; nullopt
// for any other text.
std::optional<uint16_t> ReadTimeField(TimeField field, const std::string& text);

// Why an element list cannot be derived: it holds no graph (word 1338), or its graphs have
// different sample intervals, which the engine would read on the first graph's grid.
enum class ElementListProblem { none, noGraph, mixedIntervals };
ElementListProblem CheckElementList(const std::vector<DeriveElement>& elements);

// The unit the result is shown in: the unit chosen, or, with the source unit chosen (an empty
// name), the unit the first graph is shown in while the result keeps that graph's category.
// Empty for the category's own unit.
std::string ResultUnitName(const DeriveSettings& settings, const std::vector<DeriveElement>& elements);
