#pragma once
// How a series is shown, apart from the units and limits dialog's widgets: its unit, decimals,
// inversion and the upper, lower and zero lines.
#include <array>
#include <optional>
#include <string>

#include "datastore/channels/UnitTable.h"

class CGraphSeries;
struct SeriesAxis;

// The longest units text and line label the files keep.
constexpr size_t kUnitsLimitsTextWidth = 30;

// What the dialog asks of its series. Limit values are in stored units.
struct UnitsLimitsRequest {
    int decimals = 3;
    float userFactor = 1.0f;
    float userOffset = 0.0f;
    std::string unitsText;
    std::optional<UnitNode> tableUnit;  // none: the user-defined unit
    std::array<bool, 3> linesOn{};      // upper, lower, zero
    std::string upperLabel;
    std::string lowerLabel;
    float upperValue = 0.0f;
    float lowerValue = 0.0f;
    bool invert = false;
};

// The limits as they show after the invert switch was clicked once more.
void InvertLimits(float& upper, float& lower);

// Writes the request into the series (and the active axis' full range when the values change
// sign); marks changed lines for saving. True when the drawing's value range must be rebuilt.
bool ApplyUnitsLimits(CGraphSeries& series, SeriesAxis* axis, const UnitsLimitsRequest& request);
