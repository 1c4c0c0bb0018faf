/*
 * Writes a units-and-limits request into the values and channel of a series. Each part is compared
 * with what is stored to decide whether the value range of the drawing must be rebuilt. Inversion
 * negates the values in place, so it runs only when the switch differs from the stored state.
 */
#include "analysis/graphoptions/UnitsLimits.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

// Keeps at most kUnitsLimitsTextWidth bytes; shorter text comes back whole.
std::string Cut(const std::string& text) { return text.substr(0, kUnitsLimitsTextWidth); }

// Puts a line's state, label and value; true when any of them changed.
bool SetLine(LimitLine& line, bool on, const std::string& label, float value)
{
    const bool changed = (line.on != 0) != on || line.label != label || line.value != value;
    line.on = on ? 1 : 0;
    line.label = label;
    line.value = value;
    return changed;
}

}  // namespace

// Mirrors the pair so upper stays above lower: upper 10 and lower -2 become upper 2 and lower -10.
void InvertLimits(float& upper, float& lower)
{
    const float oldUpper = upper;
    upper = -lower;
    lower = -oldUpper;
}

bool ApplyUnitsLimits(CGraphSeries& series, SeriesAxis* axis, const UnitsLimitsRequest& request)
{
    SeriesValues& values = series.Values();
    ChannelSetup& channel = series.Channel();
    bool changed = false;

    values.decimals = uint8_t(request.decimals);
    values.valueFormat = FormatValueFormat(request.decimals);
    // Stored even when a table unit is chosen, so the user values come back when the user unit is
    // picked again.
    channel.secondFactor = request.userFactor;
    channel.secondOffset = request.userOffset;

    const std::string unitsText = Cut(request.unitsText);
    // Both sides are cut, so stored text that differs only past the width does not count as a
    // change.
    if (Cut(channel.inlineUnits) != unitsText) changed = true;
    channel.inlineUnits = unitsText;

    if (!request.tableUnit) {
        if (channel.unitFactor != request.userFactor || channel.unitOffset != request.userOffset || channel.unitName)
            changed = true;
        channel.unitName.reset();
        channel.unitFactor = request.userFactor;
        channel.unitOffset = request.userOffset;
    } else {
        const UnitNode& unit = *request.tableUnit;
        if (channel.unitFactor != unit.factor || channel.unitOffset != unit.offset || channel.unitName != unit.name)
            changed = true;
        channel.unitName = unit.name;
        channel.unitFactor = unit.factor;
        channel.unitOffset = unit.offset;
    }

    auto& lines = values.limitLines;
    bool linesChanged = false;
    const bool upperChanged =
        SetLine(lines[SeriesValues::upperLine], request.linesOn[0], Cut(request.upperLabel), request.upperValue);
    const bool lowerChanged =
        SetLine(lines[SeriesValues::lowerLine], request.linesOn[1], Cut(request.lowerLabel), request.lowerValue);
    LimitLine& zero = lines[SeriesValues::zeroLine];
    const bool zeroChanged = (zero.on != 0) != request.linesOn[2];
    zero.on = request.linesOn[2] ? 1 : 0;
    // A line that is on counts even if nothing about it changed, so exceedances are marked again
    // on every OK while any line is shown.
    linesChanged = upperChanged || lowerChanged || zeroChanged || request.linesOn[0] || request.linesOn[1] ||
                   request.linesOn[2];
    // These flags are set here but never cleared.
    if (upperChanged || lowerChanged) channel.limitsModified = 1;
    if (zeroChanged) channel.zeroLineModified = 1;

    if ((channel.invertOn != 0) != request.invert) {
        channel.invertOn = request.invert ? 1 : 0;
        // Values, text values, the minimum and maximum pair and the full range of the axis are
        // negated and swapped together, so the range still brackets the values.
        for (float& v : values.values) v = -v;
        for (TextAnnotation& text : values.annotations) text.value = -text.value;
        const float oldMaximum = values.maximum;
        values.maximum = -values.minimum;
        values.minimum = -oldMaximum;
        if (axis) {
            const float fullMaximum = axis->fullMaximum;
            axis->fullMaximum = -axis->fullMinimum;
            axis->fullMinimum = -fullMaximum;
        }
        changed = true;
    }

    if (linesChanged) {
        series.MarkLimitExceedances();
        changed = true;
    }
    return changed;
}
