#pragma once
// The unit a saved graph was shown in: record 6/130 (name, factor, offset, as a category's
// chosen unit is kept) added to its channel header, so that the graph opens again in that unit.
#include <optional>
#include <string>

#include "datastore/channels/Units.h"

class CGraphSeries;
class CUnitTable;
struct SeriesSettings;

// The unit the series is shown in; none without a category or a unit text.
std::optional<UnitRecord> ShownUnitOf(const CGraphSeries& series);

// Shows the series in a saved unit again: the table's unit of that name in the channel's
// category, else a unit of the user's own with the saved factor and offset. A unit that
// cannot be shown (no category, no name, a factor of 0) changes nothing. Without a table the
// series' own is used.
void ShowInUnit(CGraphSeries& series, const SeriesSettings& settings, const CUnitTable* table, const UnitRecord& unit);

// The header's shown unit; none when the header holds no whole one.
std::optional<UnitRecord> ReadShownUnit(const std::string& headerPath);
bool WriteShownUnit(const std::string& headerPath, const UnitRecord& unit);
