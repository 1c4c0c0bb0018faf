/*
 * Tabular Data lays one active series out as a virtual table: one sample per row beside the graph,
 * four per row below it, with a time column, value columns and, below, a units column. FillCell
 * formats headings, row times, values and their annotations on demand. WriteBack parses an edited
 * cell as a raw count or a display value and stores it. Where the channel keeps raw counts, the
 * count goes into the raw array too. Last it recomputes the series' minimum and maximum and resets
 * the Y zoom.
 */
#include "graphs/tables/TabularDataTable.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/SampleConversion.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableCells.h"
#include "graphs/tables/TableGraphWindow.h"

namespace {

// Index in the word table of the message WriteBack shows when a kept-counts sample has no raw
// count to write.
constexpr int kNotEditableWord = 1456;

std::string Trimmed(const std::string& text)
{
    // Only spaces and tabs are trimmed; an all-blank text gives an empty string, which both
    // parsers refuse.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A finite decimal number and nothing else.
bool ParseValue(const std::string& text, double& out)
{
    const std::string t = Trimmed(text);
    // The character filter refuses texts strtod would take, such as "inf", "nan" or "0x10".
    if (t.empty() || t.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    // The whole text must be used without a range error, and the value must fit a float, so "1e39"
    // is refused.
    return end == t.c_str() + t.size() && errno == 0 && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}

// A whole count in decimal or hexadecimal and nothing else.
bool ParseCount(const std::string& text, bool hex, int64_t& out)
{
    const std::string t = Trimmed(text);
    const char* digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // A sign is allowed only in decimal; hexadecimal takes bare digits, with no 0x prefix since x
    // is not in the set.
    const size_t sign = !hex && !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // More than 20 characters is refused before strtoll sees them.
    if (t.size() <= sign || t.size() > 20 || t.find_first_not_of(digits, sign) != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(t.c_str(), &end, hex ? 16 : 10);
    // errno catches a count beyond int64, which strtoll reports as ERANGE.
    return errno == 0 && end == t.c_str() + t.size();
}

// The raw count of a stored value by the sensor type, truncated towards zero (a count that
// misses a whole number only by rounding counts as that number); false when the type's
// formula has no real result.
bool CountOfValue(double x, int sensorType, double d, double o, double& count)
{
    // Type 5 takes the count from a square root; a zero o is taken as 1, and a denominator at or
    // below zero, or NaN by the negated test, gives no real result.
    if (sensorType == 5) {
        if (o == 0.0) o = 1.0;
        const double denominator = 10000000.0 / (o * o) - x / d;
        if (!(denominator > 0.0)) return false;
        count = std::sqrt(10000000.0 / denominator) * 78643200.0 * 1e-7;
    } else if (sensorType == 6) {
        count = x * 78643200.0 * 1e-7;
    } else {
        // Every other type is linear: (x - o) * d.
        count = (x - o) * d;
    }
    if (!std::isfinite(count)) return false;
    // The nudge away from zero before truncation turns 41.9999999 into 42 and -2.9999999 into -3,
    // while 41.7 still gives 41.
    count = std::trunc(count + std::copysign(1e-6 * std::max(1.0, std::fabs(count)), count));
    return true;
}

}  // namespace

void CTabularDataTable::Build()
{
    ITableGraphWindow& window = Window();
    slot_ = window.ActiveSlot();
    series_ = slot_ >= 0 ? window.SlotSeries(slot_) : nullptr;
    if (!series_) return;
    // Four samples share a row below the graph, one beside it.
    perRow_ = Below() ? 4 : 1;
    const int64_t count = std::max(series_->Values().count, 0);
    // Rounds up and adds the heading row: 10 samples below give (10 + 3) / 4 + 1 = 4 rows.
    const int64_t rows = (count + perRow_ - 1) / perRow_ + 1;
    CTableStore& store = Store();
    store.SetCallbacksReady(false);
    // The row count is clamped to INT_MAX because the store counts rows in int.
    SetUp(1, 1, 1 + perRow_ + (Below() ? 1 : 0), int(std::min<int64_t>(rows, INT_MAX)));
    store.SetVirtual([this](int row, int column, GridCell& cell) { FillCell(row, column, cell); });
    // The store's flag follows the setting; the pane separately allows editing only in this mode.
    store.SetEditable(Settings().editData);
    store.SetCallbacksReady(true);
}

std::vector<int> CTabularDataTable::ColumnWidths(TableLayout layout) const
{
    const int columns = Store().ColumnCount();
    const double w = BaseWidth();
    std::vector<int> widths(size_t(std::max(columns, 1)), int(w));
    switch (layout) {
    case TableLayout::below:
        // Below the graph the time column gets 2.5 widths and the units column, the last, 10.
        widths[0] = int(2.5 * w);
        widths.back() = int(10 * w);
        break;
    case TableLayout::beside:
        widths[0] = int(1.07 * w);
        if (widths.size() > 1) widths[1] = int(2 * w);
        break;
    case TableLayout::print:
        widths[0] = int(4.5 * w);
        // For printing only the value columns widen; the units column keeps one width.
        for (int c = 1; c <= perRow_ && c < int(widths.size()); ++c) widths[size_t(c)] = int(2.5 * w);
        break;
    }
    return widths;
}

std::string CTabularDataTable::RowTime(int64_t n) const
{
    const SeriesValues& v = series_->Values();
    // The sample's time is computed in 64 bits and then cut to int32.
    const int32_t t = int32_t(int64_t(v.start) + n * v.interval);
    std::string time, date;
    const int weekday = Window().FormatXText(t, time, date);
    // Mode 1 shows time, date and day abbreviation, mode 2 time and day name, any other mode the
    // time alone, each with a trailing space.
    switch (Window().TableDateMode()) {
    case 1: {
        // Value X windows name values, which fall on no day.
        if (weekday < 0) return FormatText("%s %s ", {time, date});
        CDateTimeUtil util;
        return FormatText("%s %s ", {time, date}) + util.GetDayAbbrev(Words(), weekday, true);
    }
    case 2: {
        // A null day name adds nothing after the time.
        const char* day = GetDayName(Words(), weekday);
        return FormatText("%s ", {time}) + (day ? day : "");
    }
    default:
        return FormatText("%s ", {time});
    }
}

void CTabularDataTable::AppendAnnotations(std::string& text, int64_t n) const
{
    const SeriesValues& v = series_->Values();
    const int64_t t = int64_t(v.start) + n * v.interval;
    // lower_bound needs the annotations sorted by sampleTime; every annotation at exactly this
    // sample's time is appended in order.
    auto it = std::lower_bound(v.annotations.begin(), v.annotations.end(), t,
                               [](const TextAnnotation& a, int64_t time) { return a.sampleTime < time; });
    for (; it != v.annotations.end() && it->sampleTime == t; ++it) text += "  (" + it->text + ")";
}

void CTabularDataTable::FillCell(int row, int column, GridCell& cell) const
{
    if (!series_) return;
    const SeriesValues& v = series_->Values();
    // The units text is the raw-value word while raw values are shown, else the slot's units.
    auto units = [this] {
        return ShowsRawValues(Settings(), *series_) ? std::string(Words().GetText(RawValueWord(Settings())))
                                                    : Window().SlotUnitsText(slot_);
    };
    if (row == 0) {
        if (column == 0) {
            cell.text = SeriesTitle(slot_, *series_);
            cell.image = Window().SlotIcon(slot_);
        } else if (Below() && column >= 2) {
            const int64_t offset = int64_t(column - 1) * v.interval;
            cell.text = FormatText("+ %02d:%02d:%02d", {long(offset / 3600), long(offset / 60 % 60), long(offset % 60)});
        } else if (!Below() && column == 1) {
            cell.text = units();
        }
        return;
    }
    // The row's first sample: below the graph row 3 starts at sample 8.
    const int64_t first = int64_t(row - 1) * perRow_;
    if (column == 0) {
        cell.text = RowTime(first);
        return;
    }
    // Below the graph the column after the values holds the units on every row.
    if (column > perRow_) {
        cell.text = units();
        return;
    }
    const int64_t n = first + column - 1;
    // Cells past the last sample in the last row stay blank.
    if (n >= v.count) return;
    FillSampleCell(cell, Settings(), *series_, n);
    // A value shown as "..." gets no annotations.
    if (cell.text != "...") AppendAnnotations(cell.text, n);
}

int CTabularDataTable::RowOfTime(int32_t t) const
{
    if (!series_ || series_->Values().interval <= 0) return 0;
    const SeriesValues& v = series_->Values();
    // Division truncates: start 0, interval 60, below, t 500 gives n 8 and row 3; a time more than
    // count intervals on gives 0.
    const int64_t n = (int64_t(t) - v.start) / v.interval;
    if (n > v.count) return 0;
    return int(n / perRow_ + 1);
}

void CTabularDataTable::OnCursorSample(int32_t t)
{
    ShowStatusTime(t);
    if (!series_ || series_->Values().interval <= 0) return;
    const SeriesValues& v = series_->Values();
    // Before the start the first value cell is focused; past the end, the last sample, so 10
    // samples below focus row 3, column 2.
    if (t < v.start) {
        Store().SetFocusCell(1, 1);
        return;
    }
    int64_t n = (int64_t(t) - v.start) / v.interval;
    if (int64_t(t) >= int64_t(v.start) + int64_t(v.count) * v.interval) n = std::max(v.count - 1, 0);
    Store().SetFocusCell(int(n / perRow_ + 1), int(n % perRow_ + 1));
}

int64_t CTabularDataTable::RawIndexOf(int64_t n) const
{
    const ChannelSetup& c = series_->Channel();
    // Averaged channels have no raw index. A daylight-shifted series maps back to its source
    // sample, and decimation multiplies, so sample 5 at factor 4 is raw 20.
    if (c.averagingOn) return -1;
    int64_t source = n;
    if (c.daylightSegments && series_->DaylightSavingApplied()) source = series_->SourceSampleOf(n);
    if (source < 0) return -1;
    if (c.decimationOn) source *= std::max(c.decimationFactor, 1);
    return source;
}

WriteBackResult CTabularDataTable::WriteBack(int row, int column, const std::string& text)
{
    // Only value columns of data rows are written; the units column and headings are ignored.
    if (!series_ || row < 1 || row >= Store().RowCount() || column < 1 || column > perRow_)
        return writeBackIgnored;
    SeriesValues& v = series_->Values();
    const int64_t n = int64_t(perRow_) * (row - 1) + column - 1;
    // The sample must lie within both the count and the values vector, so values is never empty
    // below.
    if (n >= v.count || n >= int64_t(v.values.size())) return writeBackIgnored;

    ChannelSetup& channel = series_->Channel();
    ChannelConfig config = channel.config;
    float d = 1.0f, o = 0.0f;
    // The scaling comes from a copy of the channel's configuration for the current units system.
    ComputeChannelScaling(config, d, o, Settings().statistics.unitsSystem);
    // Channels with sample kind 0 and a raw array keep counts, which must change with the value.
    const bool keepsCounts = channel.sampleKind == 0 && (!channel.rawI16.empty() || !channel.rawI32.empty());
    const bool rawShown = ShowsRawValues(Settings(), *series_);
    const int64_t rawIndex = keepsCounts ? RawIndexOf(n) : -1;
    // The 32-bit array is used whenever the 16-bit one is empty; its width sets the count limits.
    const bool wide = channel.rawI16.empty();
    const int64_t lowest = wide ? INT32_MIN : INT16_MIN, highest = wide ? INT32_MAX : INT16_MAX;
    const int64_t rawSize = wide ? int64_t(channel.rawI32.size()) : int64_t(channel.rawI16.size());
    // A kept-counts sample with no raw slot is refused with a message, before anything is parsed.
    if (keepsCounts && (rawIndex < 0 || rawIndex >= rawSize)) {
        ShowErrorMessage(Prompts(), Words().GetText(kNotEditableWord));
        return writeBackRefused;
    }

    float stored = 0.0f;
    int64_t count = 0;
    if (rawShown) {
        // Raw mode 1 parses decimal, any other mode hexadecimal, and the message names the limits
        // of the raw width.
        if (!ParseCount(text, Settings().rawValueMode != 1, count) || count < lowest || count > highest) {
            ShowErrorMessage(Prompts(), Words().GetText(547), {text, long(lowest), long(highest)});
            return writeBackRefused;
        }
        RawSampleConverter convert(config, d, o);
        const int type = config.SensorType();
        // For types 5 and 6 a count of 0 is converted as o, or 1 when o is zero.
        const double asRead = (type == 5 || type == 6) && count == 0 ? double(o == 0.0f ? 1.0f : o) : double(count);
        stored = convert(asRead);
    } else {
        double typed = 0.0;
        if (!ParseValue(text, typed)) {
            ShowErrorMessage(Prompts(), Words().GetText(548), {text, double(-FLT_MAX), double(FLT_MAX)});
            return writeBackRefused;
        }
        // The typed display value is mapped to the stored value; a non-finite result is refused.
        stored = series_->FromDisplayValue(float(typed));
        if (!std::isfinite(stored)) {
            ShowErrorMessage(Prompts(), Words().GetText(548), {text, double(-FLT_MAX), double(FLT_MAX)});
            return writeBackRefused;
        }
        if (keepsCounts) {
            double c = 0.0;
            const ChannelSetup& unit = channel;
            // The count comes from the typed double, with the channel's unit offset and factor
            // undone, not from the float stored.
            const double exact = (typed - unit.unitOffset) / unit.unitFactor;
            // A count with no real result or outside the raw width is refused with the same
            // message as an unreadable value.
            if (!CountOfValue(exact, config.SensorType(), d, o, c) || c < double(lowest) || c > double(highest)) {
                ShowErrorMessage(Prompts(), Words().GetText(548), {text, double(-FLT_MAX), double(FLT_MAX)});
                return writeBackRefused;
            }
            count = int64_t(c);
        }
    }

    // Nothing is written until every check has passed, so a refusal leaves values and counts
    // unchanged.
    v.values[size_t(n)] = stored;
    // The edit, not the file's sample a fill wrote over, is what a save keeps.
    if (const int64_t fileIndex = RawIndexOf(n); fileIndex >= 0) channel.filledOver.Forget(fileIndex);
    // The raw slot was found and checked above; the count is cut to the array's width, within
    // whose limits it already lies.
    if (keepsCounts) {
        if (wide)
            channel.rawI32[size_t(rawIndex)] = int32_t(count);
        else
            channel.rawI16[size_t(rawIndex)] = int16_t(count);
    }
    // Minimum and maximum restart from the first value and cover every sample, since the edit may
    // have moved either.
    const int64_t samples = std::min<int64_t>(v.count, int64_t(v.values.size()));
    v.maximum = v.minimum = v.values.front();
    for (int64_t i = 0; i < samples; ++i) {
        const float x = v.values[size_t(i)];
        if (x > v.maximum)
            v.maximum = x;
        else if (x < v.minimum)
            v.minimum = x;
    }
    // The Y zoom is reset after the range may have changed.
    Window().ResetYZoom();
    return writeBackStored;
}
