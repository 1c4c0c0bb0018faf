#pragma once
// Builds a new series sample by sample from graphs and constants, or merges graphs into
// their average, minimum or maximum.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphs/series/ChannelSetup.h"
#include "analysis/derive/DerivedSeriesTarget.h"
#include "graphs/series/SeriesValues.h"

class CWordTable;
class IPrompts;

enum DeriveOperator : int8_t {
    deriveAdd = 0,
    deriveSubtract = 1,
    deriveMultiply = 2,
    deriveDivide = 3,
    deriveNone = 4,
    deriveAddChange = 5,
    deriveSubtractChange = 6,
    deriveMultiplyChange = 7,
    deriveDivideChange = 8,
    derivePower = 10,  // constants only: |r| to the power of the constant
};

enum DeriveElementKind : int8_t {
    deriveGraph = 0,
    deriveConstant = 1,
};

struct DeriveElement {
    int8_t op = deriveAdd;
    int8_t kind = deriveGraph;
    std::string lookupName;
    uint8_t applyLookup = 0;
    float constant = 1.0f;
    // The chosen graph; null while none is chosen. Not owned.
    const SeriesValues* values = nullptr;
    const ChannelSetup* channel = nullptr;
};

enum DeriveCombineMode : int32_t {
    combineElementWise = 0,
    combineAverage = 1,
    combineMinimum = 2,
    combineMaximum = 3,
};

struct DerivedSeries {
    SampleArray values;
    int32_t start = 0;  // time of the first sample
    int32_t interval = 0;
    UnitCategoryRecord category;
};

// A lookup table as a function of one value; nullopt when the value lies outside the table.
using LookupFunction = std::function<std::optional<float>(float)>;
// Loads a lookup table by name; an empty function when it cannot be read.
using LookupLoader = std::function<LookupFunction(const std::string& name)>;

class CSeriesDeriver {
public:
    // Results go to the target; the error of an empty span is shown through the prompts.
    CSeriesDeriver(LookupLoader loadLookup, IDerivedSeriesTarget& target, const CWordTable& words,
                   IPrompts& prompts);

    // Derives the series and hands it to the target with the title, unit, show set, daily
    // window (seconds of the day) and averaging period (seconds). False, after the error is
    // shown, when the span holds no sample; nothing is then handed over.
    bool DeriveSeries(const std::vector<DeriveElement>& elements, int32_t mode, const std::string& title,
                      const UnitCategoryRecord& category, const std::string& userUnitName, uint8_t showSet,
                      bool windowOn, int32_t windowStart, int32_t windowEnd, bool averagingOn,
                      int32_t averagingPeriod, bool applyOutputLookup, const std::string& outputLookupName) const;

    // The values only: over the common span of the graph elements (mode 0) or over the union
    // of their spans (modes 1 to 3); nullopt, after the error is shown, when that span holds no
    // sample (word 1180). A category code of 0 takes the first graph's category.
    std::optional<DerivedSeries> DeriveValues(const std::vector<DeriveElement>& elements, int32_t mode,
                                              const UnitCategoryRecord& category, bool applyOutputLookup,
                                              const std::string& outputLookupName) const;

private:
    LookupLoader loadLookup_;
    IDerivedSeriesTarget& target_;
    const CWordTable& words_;
    IPrompts& prompts_;
};
