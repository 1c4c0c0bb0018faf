/*
 * Chooses and applies a series' display unit. SetUnits looks the unit up in a table the caller
 * gives, or else in one the series keeps, and stores its name, factor and offset on the channel.
 * The kept table is rebuilt whenever the settings name a different units file.
 */
#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

CUnitTable& CGraphSeries::GetUnitTable(const SeriesSettings& settings)
{
    if (!unitTable_ || unitTablePath_ != settings.unitsFilePath) {
        unitTable_ = std::make_unique<CUnitTable>(settings.unitsFilePath);
        unitTablePath_ = settings.unitsFilePath;
    }
    return *unitTable_;
}

void CGraphSeries::SetUnits(const SeriesSettings& settings, const CUnitTable* table, const std::string* name)
{
    const bool ownTable = table == nullptr;
    const CUnitTable& units = ownTable ? GetUnitTable(settings) : *table;
    const int code = channel_.category.Code();

    uint16_t position;
    if (name) {
        // A named unit that is not found stays kNotFound here, unlike the unit read from the units
        // file, which falls back to position 0.
        position = units.IndexOf(*name, code);
    } else {
        UnitRecord chosen;
        UnitFillRule rule;
        ReadUnitConversion(code, settings.unitsFilePath, chosen, rule);
        position = units.IndexOf(chosen.Name(), code);
        if (position == CUnitTable::kNotFound) position = 0;
    }
    // A negative category code takes the no-category unit text with factor 1 and offset 0.
    if (code >= 0) {
        UnitNode node = units.GetUnit(position, code);
        channel_.unitName = node.name;
        channel_.unitFactor = node.factor;
        channel_.unitOffset = node.offset;
    } else {
        channel_.unitName = settings.texts.noCategoryUnit;
        channel_.unitFactor = 1.0f;
        channel_.unitOffset = 0.0f;
    }
    channel_.inlineUnits = settings.texts.inlineUnits;
    channel_.secondFactor = 1.0f;
    channel_.secondOffset = 0.0f;
    values_.valueFormat = FormatValueFormat(values_.decimals);
    // Limit exceedances are marked again only when the series' own table was used.
    if (ownTable) MarkLimitExceedances();
}

std::string CGraphSeries::GetUnitsText() const
{
    return channel_.unitName ? *channel_.unitName : channel_.inlineUnits;
}

float CGraphSeries::FromDisplayValue(float value) const
{
    return UnscaleValue(value, channel_.unitFactor, channel_.unitOffset);
}
