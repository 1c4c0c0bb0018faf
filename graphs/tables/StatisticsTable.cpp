/*
 * Produces the statistics rows of one series over a time range and hands each six-text row to
 * EmitRow. Build always emits the common rows: range ends, the optional daily window, the
 * interval, enabled band windows, minimum, maximum, mean and an optional sum. It then adds flow
 * figures or one energy row, chosen by the channel's category code. The constructor reads the
 * window's date mode and stores the series and range; SetSeries and SetRange can replace them
 * before a later Build. EmitCommonRows must run before EmitEnergyRow, because the energy row uses
 * the total_ it stores.
 */
#include "graphs/tables/StatisticsTable.h"

#include "datastore/channels/Units.h"
#include "datastore/time/DateText.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/ScaledStatistics.h"
#include "graphs/tables/TableGraphWindow.h"

namespace {

constexpr int kFlowCode = 2;
constexpr int kPressureCode = 1;
constexpr int kKiloWattHourCode = 21;
constexpr int kMegaWattHourCode = 22;
constexpr int kAlarmCount = 4;

// Splits seconds of the day into hours, minutes and seconds, so 3725 gives "01:02:05". Hours are
// not wrapped, so 90000 gives "25:00:00".
std::string DayClock(int32_t secondsOfDay)
{
    return FormatText("%02d:%02d:%02d", {secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60});
}

}  // namespace

CStatisticsTable::CStatisticsTable(const ITableGraphWindow& window, const CGraphSeries& series, int slot,
                                   int32_t rangeStart, int32_t rangeEnd, bool sumWanted,
                                   const TableSettings& settings, const CWordTable& words)
    : window_(window), sumWanted_(sumWanted), settings_(settings), words_(words)
{
    // Mode 1 shows dates and weekdays, mode 2 weekdays only, and any other mode neither.
    const int dateMode = window.TableDateMode();
    showDates_ = dateMode == 1;
    showWeekdays_ = dateMode == 1 || dateMode == 2;
    SetSeries(series, slot);
    SetRange(rangeStart, rangeEnd);
}

void CStatisticsTable::SetSeries(const CGraphSeries& series, int slot)
{
    // Only a pointer is kept, so the series must outlive the table. The scaling is copied, which
    // lets EmitFlowRows adjust scaling_ without touching the series, and calling SetSeries again
    // resets it.
    series_ = &series;
    slot_ = slot;
    interval_ = series.Values().interval;
    scaling_ = series.Scaling();
}

bool CStatisticsTable::SetRange(int32_t start, int32_t end)
{
    // An unchanged range returns false and leaves the stored range as it is.
    if (start == rangeStart_ && end == rangeEnd_) return false;
    rangeStart_ = start;
    rangeEnd_ = end;
    return true;
}

void CStatisticsTable::Build()
{
    const int code = series_->Channel().category.Code();
    // Pressure and flow channels never get the sum row. The flag is overwritten on the member, so
    // it stays off for later builds of this table too.
    if (code == kPressureCode || code == kFlowCode) sumWanted_ = false;
    EmitCommonRows();
    // Energy channels multiply the stored total by a fixed factor per unit and label the result
    // with that unit's name.
    if (code == kFlowCode)
        EmitFlowRows();
    else if (code == kKiloWattHourCode)
        EmitEnergyRow(38.4 * 0.028328611898017 * (1.0 / 3600.0), "KWh");
    else if (code == kMegaWattHourCode)
        EmitEnergyRow(1.0 / 3600.0, "MWh");
}

std::array<std::string, 3> CStatisticsTable::TimeCells(int32_t t) const
{
    std::string time, date;
    // FormatXText fills the time and date texts and returns the weekday index that is used to look
    // up the day's name.
    const int weekday = window_.FormatXText(t, time, date);
    const char* day = showWeekdays_ ? GetDayName(words_, weekday) : nullptr;
    // The cells are time, date and weekday; the date is empty unless dates are shown, and the
    // weekday is empty when weekdays are off or no name is found.
    return {time, showDates_ ? date : std::string(), day ? day : ""};
}

std::string CStatisticsTable::IntervalText() const
{
    // A high-rate X position counts hundredths from the window's base time; the interval is a
    // length, so it is written without that base.
    if (window_.XAxisMode() == 1)
        return DayClock(interval_ / 100) + FormatText(".%02d", {interval_ % 100});
    std::string text, date;
    window_.FormatXText(interval_, text, date);
    return text;
}

std::string CStatisticsTable::Value(double v) const { return FormatText(series_->Values().valueFormat, {v}); }

std::string CStatisticsTable::UnitWord(int gallonsWord, int litresWord) const
{
    return words_.GetText(settings_.Gallons() ? gallonsWord : litresWord);
}

void CStatisticsTable::EmitCommonRows()
{
    WindowStatistics s;
    ComputeStatisticsScaled(*series_, settings_.statistics, s, rangeStart_, rangeEnd_);
    // Stored for EmitEnergyRow and for Total().
    total_ = s.total;
    const std::string units = window_.SlotUnitsText(slot_);
    const ChannelSetup& channel = series_->Channel();
    const auto& bands = settings_.statistics.bands;

    // Without a value, the three time cells follow the label directly. With a value, the value and
    // unit come first and the time cells take the last three columns.
    auto timeRow = [&](int word, int32_t t, std::string value = {}, std::string unit = {}) {
        auto cells = TimeCells(t);
        if (value.empty()) return StatisticsRow{words_.GetText(word), cells[0], cells[1], cells[2], "", ""};
        return StatisticsRow{words_.GetText(word), value, unit, cells[0], cells[1], cells[2]};
    };
    // Bands that are switched off emit nothing. Bands 0 to 2 are placed between the extreme rows
    // here, and band 3 is placed among the flow rows.
    auto bandRow = [&](int word, int band) {
        const auto& b = bands[size_t(band)];
        if (!b.on) return;
        EmitRow({words_.GetText(word), DayClock(b.start), DayClock(b.end), "", "", ""});
    };

    EmitRow(timeRow(881, rangeStart_));
    EmitRow(timeRow(882, rangeEnd_));
    if (channel.dailyWindowOn) {
        std::string startTime, endTime, date;
        // Both calls write into the same date string, which is then discarded; only the two time
        // texts are shown.
        window_.FormatXText(channel.dailyWindowStart, startTime, date);
        window_.FormatXText(channel.dailyWindowEnd, endTime, date);
        EmitRow({words_.GetText(939), startTime, endTime, "", "", ""});
    }
    EmitRow({words_.GetText(172), IntervalText(), "", "", "", ""});
    bandRow(1348, 0);
    EmitRow(timeRow(383, s.timeOfMinimum, Value(s.minimum), units));
    bandRow(1349, 1);
    EmitRow(timeRow(384, s.timeOfMaximum, Value(s.maximum), units));
    bandRow(1350, 2);
    EmitRow({words_.GetText(385), Value(s.mean), units, "", "", ""});
    if (sumWanted_) EmitRow({words_.GetText(1016), Value(s.sum), "", "", "", ""});
}

void CStatisticsTable::EmitFlowRows()
{
    // Division counts and the length divisor are raised to at least 1, and a non-positive pipe
    // diameter is replaced by the settings default. The rows below show these adjusted values, and
    // the changes stay on the member until SetSeries copies the series scaling again.
    if (scaling_.divisorCount1 < 1) scaling_.divisorCount1 = 1;
    if (scaling_.divisorCount2 < 1) scaling_.divisorCount2 = 1;
    if (scaling_.lengthDivisor < 1.0f) scaling_.lengthDivisor = 1.0f;
    if (scaling_.pipeDiameter <= 0.0f) scaling_.pipeDiameter = settings_.defaultScaleLimit;

    WindowStatistics s;
    FlowFigures f;
    ComputeFlowFiguresScaled(*series_, settings_.statistics, scaling_, s, f, rangeStart_, rangeEnd_);
    const ChannelSetup& channel = series_->Channel();
    const SeriesValues& values = series_->Values();
    const bool litres = !settings_.Gallons();
    const VolumeUnit& volume = settings_.volumeUnit;
    const std::string& currency = settings_.currency;
    const std::string units = window_.SlotUnitsText(slot_);

    // The raw total is converted into the settings' volume unit through its factor and offset.
    EmitRow({words_.GetText(1021), Value(ScaleValue(s.total, volume.factor, volume.offset)), volume.name, "", "", ""});

    double estimate = 0.0;
    int nearest = -1;
    SeriesSettings seriesSettings;
    seriesSettings.unitsSystem = settings_.statistics.unitsSystem;
    // A result of 2 skips both meter rows. Any other result is taken to mean that nearest indexes
    // a stored meter reading.
    if (series_->EstimateReading(seriesSettings, rangeEnd_, estimate, nearest) != 2) {
        const MeterReading& meter = series_->MeterReadings()[size_t(nearest)];
        const std::string unit = UnitWord(1074, 1075);
        auto at = TimeCells(meter.time);
        // In litre mode the reading is multiplied by 0.001, so 2500 is shown as "2.500".
        EmitRow({words_.GetText(1076), FormatText("%.3lf", {litres ? meter.reading * 0.001 : meter.reading}), unit, at[0],
                 at[1], at[2]});
        auto end = TimeCells(rangeEnd_);
        EmitRow({words_.GetText(1077), FormatText("%.3lf", {estimate}), unit, end[0], end[1], end[2]});
    }

    EmitRow({words_.GetText(1065), FormatText("%f", {scaling_.totalFactor}),
             FormatText("%s/%s", {currency, UnitWord(1069, 1070)}), "", "", ""});
    EmitRow({words_.GetText(1078), FormatText("%s%.2f", {currency, f.scaledTotal}), "", "", "", ""});
    EmitRow({words_.GetText(1079), FormatText("%s%.2f", {currency, f.scaledTotalPerDay}), "", "", "", ""});
    EmitRow({words_.GetText(1062), FormatText("%ld", {long(scaling_.divisorCount1)}), "", "", "", ""});
    EmitRow({words_.GetText(1063), FormatText("%ld", {long(scaling_.divisorCount2)}), "", "", "", ""});
    EmitRow({words_.GetText(1064), FormatText("%f", {scaling_.hourlyAllowance}), UnitWord(1067, 1068), "", "", ""});
    EmitRow({words_.GetText(1066), FormatText("%f", {scaling_.lengthDivisor}), UnitWord(1071, 1072), "", "", ""});
    const DailyWindow& band4 = settings_.statistics.bands[3];
    if (band4.on) EmitRow({words_.GetText(1347), DayClock(band4.start), DayClock(band4.end), "", "", ""});
    EmitRow({words_.GetText(1080), FormatText("%f", {f.netHourly}), UnitWord(1067, 1068), "", "", ""});
    EmitRow({"", FormatText("%f", {f.netHourlyPerCount1}), UnitWord(1081, 1082), "", "", ""});
    EmitRow({"", FormatText("%f", {f.netHourlyPerLength}), UnitWord(1083, 1084), "", "", ""});
    EmitRow({words_.GetText(1091), FormatText("%f", {f.totalPerDayPerCount2}), UnitWord(1085, 1086), "", "", ""});

    // The net hourly figure is turned into a per-second figure and then into channel units, so it
    // can be compared with the already scaled mean and maximum. A zero mean or maximum shows "..."
    // instead of dividing.
    const double netPerSecond = ScaleValue(f.netHourly / 3600.0f, channel.unitFactor, channel.unitOffset);
    EmitRow({words_.GetText(1087), s.mean != 0.0f ? Value(netPerSecond / s.mean) : "...", "", "", "", ""});
    EmitRow({words_.GetText(1088), s.maximum != 0.0f ? Value(netPerSecond / s.maximum) : "...", "", "", "", ""});
    // The same 0.001 litre factor is applied before the net figure is multiplied by the cost
    // factor.
    const double netForCost = litres ? f.netHourly * 0.001 : f.netHourly;
    EmitRow({words_.GetText(1089), FormatText("%s%.2f", {currency, netForCost * scaling_.totalFactor}), "", "", "", ""});

    // The fourth part of the series titles is shown only when it is not empty.
    const std::string& channelText = series_->Titles().parts[3];
    if (!channelText.empty()) EmitRow({words_.GetText(1020), channelText, "", "", "", ""});
    for (int n = 0; n < kAlarmCount; ++n) {
        // Alarm n is shown only when its limit line is on. Its level is read as a float from the
        // display block, stepping 4 per alarm from kAlarmLevels.
        if (!values.limitLines[size_t(SeriesValues::firstAlarmLine + n)].on) continue;
        const float level = channel.display.F32(ChannelSetup::kAlarmLevels + 4 * size_t(n));
        EmitRow({words_.GetText(263 + n), Value(ScaleValue(level, channel.unitFactor, channel.unitOffset)), units, "", "",
                 ""});
    }
    EmitRow({words_.GetText(238), FormatText("%f", {scaling_.pipeDiameter}), UnitWord(243, 244), "", "", ""});
    const std::string velocityUnit = UnitWord(1246, 1245);
    EmitRow({words_.GetText(1242), Value(f.velocityAtMinimum), velocityUnit, "", "", ""});
    EmitRow({words_.GetText(1243), Value(f.velocityAtMaximum), velocityUnit, "", "", ""});
    EmitRow({words_.GetText(1244), Value(f.velocityAtMean), velocityUnit, "", "", ""});
}

void CStatisticsTable::EmitEnergyRow(double factor, const char* unit)
{
    // Uses total_ from the latest EmitCommonRows multiplied by the unit's factor.
    EmitRow({words_.GetText(1090), Value(double(total_) * factor), unit, "", "", ""});
}
