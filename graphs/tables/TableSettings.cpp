#include "graphs/tables/TableSettings.h"

#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr size_t kCurrency = 134;
constexpr size_t kCurrencyWidth = 6;
constexpr size_t kBandSize = 7;

DailyWindow Band(const SystemSettings& s, int n)
{
    const size_t at = SystemSettings::kTimeBands + kBandSize * size_t(n);
    return {s.U8(at) != 0, StatisticsSettings::BandTime(s.U8(at + 1), s.U8(at + 2), s.U8(at + 3)),
            StatisticsSettings::BandTime(s.U8(at + 4), s.U8(at + 5), s.U8(at + 6))};
}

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
    TableSettings out;
    out.statistics.unitsSystem = s.U8(SystemSettings::kUnitsSystem);
    out.statistics.wholeSum = s.U8(SystemSettings::kSummationFlag) != 0;
    for (int n = 0; n < 4; ++n) out.statistics.bands[size_t(n)] = Band(s, n);
    out.currency = s.Text(kCurrency, kCurrencyWidth);
    out.dateOrder = s.U8(SystemSettings::kDateOrder);
    out.defaultScaleLimit = float(config.GetDefaultScaleLimit());
    out.dayStartOffset = [&config](int32_t interval) { return config.GetDayStartOffset(interval); };
    out.rawValueMode = d.U8(DisplaySettings::kRawValueMode);
    out.hideFlagged = d.U8(DisplaySettings::kHideFlagged) != 0;
    out.editData = editData;
    out.volumeUnit = LookUpVolumeUnit(units, CUnitFilePaths(config.GetUnitsFolder()).GetPath(out.statistics.unitsSystem));
    return out;
}
