/*
 * Carries the unit a series is shown in between the graph series and one record in its channel
 * header. ShownUnitOf captures the name, factor and offset, WriteShownUnit and ReadShownUnit store
 * and load that record, and ShowInUnit applies it again, preferring a table unit of the same name.
 */
#include "graphs/series/ShownUnit.h"

#include <cmath>

#include "datastore/channels/UnitTable.h"
#include "datastore/records/RecordFile.h"
#include "graphs/series/GraphSeries.h"

std::optional<UnitRecord> ShownUnitOf(const CGraphSeries& series)
{
    const ChannelSetup& channel = series.Channel();
    const std::string text = series.GetUnitsText();
    // A negative category code means the channel has no category, so there is no unit to keep.
    if (channel.category.Code() < 0 || text.empty()) return std::nullopt;
    UnitRecord unit;
    unit.SetName(text);
    unit.SetFactor(channel.unitFactor);
    unit.SetOffset(channel.unitOffset);
    return unit;
}

void ShowInUnit(CGraphSeries& series, const SeriesSettings& settings, const CUnitTable* table, const UnitRecord& unit)
{
    ChannelSetup& channel = series.Channel();
    const int code = channel.category.Code();
    const std::string name = unit.Name();
    const float factor = unit.Factor(), offset = unit.Offset();
    // Rejects NaN, infinite and zero factors and non-finite offsets before anything on the channel
    // changes.
    if (code < 0 || name.empty() || !std::isfinite(factor) || factor == 0.0f || !std::isfinite(offset)) return;
    const CUnitTable& units = table ? *table : series.GetUnitTable(settings);
    // A name known in this category is set by name through SetUnits, so the table's own unit is
    // applied rather than the saved factor and offset.
    if (units.IndexOf(name, code) != CUnitTable::kNotFound) {
        series.SetUnits(settings, table, &name);
        return;
    }
    // Otherwise the channel stops naming a table unit, and the saved factor and offset are written
    // to both the first and second pair.
    channel.unitName.reset();
    channel.inlineUnits = name;
    channel.unitFactor = channel.secondFactor = factor;
    channel.unitOffset = channel.secondOffset = offset;
}

std::optional<UnitRecord> ReadShownUnit(const std::string& headerPath)
{
    UnitRecord unit;
    const int size = int(unit.size());
    // A read that returns fewer bytes than a whole record gives nullopt.
    if (CRecordFile().ReadRecord(headerPath, kUnitRecordType, kChosenUnitTag, unit.data(), 1, size, true) != size)
        return std::nullopt;
    return unit;
}

bool WriteShownUnit(const std::string& headerPath, const UnitRecord& unit)
{
    return CRecordFile().WriteRecord(headerPath, kUnitRecordType, kChosenUnitTag, unit.data(), 1, int(unit.size()),
                                     true);
}
