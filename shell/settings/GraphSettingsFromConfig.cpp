/*
 * Turns the configuration's system and display settings into the settings of graph series and
 * tables, reading bytes, 16-bit words, floats and texts at fixed offsets. MakeSeriesSettings
 * gathers the unit system, title parts, daylight changes, folders, statistics bands and word
 * texts. TableSettingsFrom builds a full series settings first and copies from it, so a table and
 * a series made from one configuration agree.
 */
#include "shell/settings/GraphSettingsFromConfig.h"

#include "datastore/channels/Units.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kUnnamedUnitWord = 967;
constexpr size_t kCurrency = 134;
constexpr size_t kCurrencyWidth = 6;
constexpr int kDaylightPeriods = 134;
constexpr size_t kBandSize = 7;

// Each band is seven bytes from kTimeBands. Byte 0 nonzero switches it on, bytes 1 to 3 give the
// start through BandTime and bytes 4 to 6 the end. For n = 2 the band starts at kTimeBands + 14.
DailyWindow Band(const SystemSettings& s, int n)
{
    const size_t at = SystemSettings::kTimeBands + kBandSize * size_t(n);
    return {s.U8(at) != 0, StatisticsSettings::BandTime(s.U8(at + 1), s.U8(at + 2), s.U8(at + 3)),
            StatisticsSettings::BandTime(s.U8(at + 4), s.U8(at + 5), s.U8(at + 6))};
}

}  // namespace

SeriesSettings MakeSeriesSettings(const CAppConfig& config, const CWordTable& words)
{
    SeriesSettings out;
    const SystemSettings& s = config.GetSystemSettings();
    const DisplaySettings& d = config.GetDisplaySettings();

    out.unitsSystem = s.U8(SystemSettings::kUnitsSystem);
    out.seriesFactor = s.F32(SystemSettings::kSeriesFactor);
    out.summationFlag = s.U8(SystemSettings::kSummationFlag);
    out.defaultScaleLimit = float(config.GetDefaultScaleLimit());
    // Daylight saving and alarm-lines-off each need a byte of exactly 1, while the zero line takes
    // any nonzero byte.
    out.applyDaylightSaving = d.U8(DisplaySettings::kApplyDaylightSaving) == 1;
    out.zeroLineOn = d.U8(DisplaySettings::kZeroLineOn) != 0;
    out.alarmLinesOff = d.U8(DisplaySettings::kAlarmLinesOff) == 1;
    for (int i = 0; i < SeriesSettings::kTitleParts; ++i) {
        out.siteTitleParts[size_t(i)] = d.U8(DisplaySettings::kSiteTitleParts + size_t(i));
        out.functionTitleParts[size_t(i)] = d.U8(DisplaySettings::kFunctionTitleParts + size_t(i));
    }
    // Every period is pushed, including empty ones. DateToSeconds takes the words at at+4, at+2
    // and at in that order, and the signed word at at+6 is kept with the result.
    for (int k = 0; k < kDaylightPeriods; ++k) {
        const size_t at = SystemSettings::TimeOffsetPeriod(k);
        out.daylightChanges.push_back({DateToSeconds(s.U16(at + 4), s.U16(at + 2), s.U16(at)), s.I16(at + 6)});
    }
    out.unitsFolder = config.GetUnitsFolder();
    // This path depends on the unit system read above, so it must come after that read.
    out.unitsFilePath = CUnitFilePaths(out.unitsFolder).GetPath(out.unitsSystem);
    out.dataFolder = config.GetDataFolder();
    out.timeZoneLabel = config.GetTimeZoneLabel();
    for (int n = 0; n < 4; ++n) out.statistics.bands[size_t(n)] = Band(s, n);
    out.statistics.wholeSum = out.summationFlag != 0;
    out.statistics.unitsSystem = out.unitsSystem;
    out.texts = MakeSeriesTexts(words);
    return out;
}

TableSettings TableSettingsFrom(const CAppConfig& config, const CWordTable& words, const CUnitTable& units,
                                bool editData)
{
    const SystemSettings& s = config.GetSystemSettings();
    const DisplaySettings& d = config.GetDisplaySettings();
    // The series settings are built here only for their statistics, scale limit and units file
    // path.
    const SeriesSettings series = MakeSeriesSettings(config, words);
    TableSettings out;
    out.statistics = series.statistics;
    out.currency = s.Text(kCurrency, kCurrencyWidth);
    out.dateOrder = s.U8(SystemSettings::kDateOrder);
    out.defaultScaleLimit = series.defaultScaleLimit;
    // The lambda captures the configuration by reference, so the configuration must outlive the
    // table settings.
    out.dayStartOffset = [&config](int32_t interval) { return config.GetDayStartOffset(interval); };
    out.rawValueMode = d.U8(DisplaySettings::kRawValueMode);
    out.hideFlagged = d.U8(DisplaySettings::kHideFlagged) != 0;
    out.editData = editData;
    out.volumeUnit = LookUpVolumeUnit(units, series.unitsFilePath, words.GetText(kUnnamedUnitWord));
    return out;
}
