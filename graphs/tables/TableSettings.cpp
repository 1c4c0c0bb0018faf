/*
 * Returns the volume unit the units file chooses: the chosen name's index among volume units is
 * found in the unit table (0 when missing), and the loop walks the table's volume nodes only,
 * counting that index down to pick the unit.
 */
#include "graphs/tables/TableSettings.h"

#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"

VolumeUnit LookUpVolumeUnit(const CUnitTable& units, const std::string& unitsFilePath, const std::string& unnamed)
{
    UnitRecord chosen;
    UnitFillRule rule;
    ReadUnitConversion(categoryVolume, unitsFilePath, chosen, rule);
    uint16_t position = units.IndexOf(chosen.Name(), categoryVolume);
    if (position == CUnitTable::kNotFound) position = 0;
    for (const UnitNode& node : units.Units()) {
        if (node.category != categoryVolume) continue;
        if (position-- == 0) return {node.name, node.factor, node.offset};
    }
    return {unnamed, 1.0f, 0.0f};
}
