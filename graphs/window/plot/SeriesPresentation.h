#pragma once
// How a graph window presents the values of its series: the label and unit beside each axis,
// stored values turned into the shown ones and back, and samples left out of the drawing. As
// it stands it shows stored values as they are, without labels, and draws every sample.
#include <string>

struct SeriesValues;

class ISeriesPresentation {
public:
    virtual ~ISeriesPresentation() = default;

    // The label before a slot's legend and axis title.
    virtual std::string SeriesLabel(int slot) const { return {}; }
    virtual std::string GetUnitsText(int slot) const { return {}; }
    virtual float ToDisplayValue(float value, int slot) const { return value; }
    virtual float FromDisplayValue(float value, int slot) const { return value; }
    // False when every sample is drawn, so drawing can skip asking IsPointShown.
    virtual bool HidesPoints() const { return false; }
    virtual bool IsPointShown(const SeriesValues& values, int slot, int index) const { return true; }
};
