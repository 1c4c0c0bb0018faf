#include "graphs/tables/TableSettings.h"

#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/SeriesSettings.h"

namespace {

constexpr size_t kCurrency = 134;
constexpr size_t kCurrencyWidth = 6;

}  // namespace

VolumeUnit LookUpVolumeUnit(const CUnitTable& units, const std::string& unitsFilePath)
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
    return {GetWord(967), 1.0f, 0.0f};
}

TableSettings TableSettingsFrom(const CAppConfig& config, const CUnitTable& units, bool editData)
{
    const SystemSettings& s = config.GetSystemSettings();
    const DisplaySettings& d = config.GetDisplaySettings();
    const SeriesSettings series = MakeSeriesSettings(config);
    TableSettings out;
    out.statistics = series.statistics;
    out.currency = s.Text(kCurrency, kCurrencyWidth);
    out.dateOrder = s.U8(SystemSettings::kDateOrder);
    out.defaultScaleLimit = series.defaultScaleLimit;
    out.dayStartOffset = [&config](int32_t interval) { return config.GetDayStartOffset(interval); };
    out.rawValueMode = d.U8(DisplaySettings::kRawValueMode);
    out.hideFlagged = d.U8(DisplaySettings::kHideFlagged) != 0;
    out.editData = editData;
    out.volumeUnit = LookUpVolumeUnit(units, series.unitsFilePath);
    return out;
}
