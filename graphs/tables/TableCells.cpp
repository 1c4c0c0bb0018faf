/*
 * Turns a series' samples and the window's cursor position into the texts and looks of table
 * cells. FillSampleCell is the main path. It reads the sample's status bits through LookOfStatus
 * and hides a flagged value when the settings ask for that. Otherwise it shows the raw count from
 * RawValueText, where ShowsRawValues allows it, or the stored or given value in the channel's
 * unit.
 */
#include "graphs/tables/TableCells.h"

#include "datastore/channels/SampleStatus.h"
#include "datastore/channels/Units.h"
#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableGraphWindow.h"
#include "graphs/tables/TableSettings.h"

StatusLook LookOfStatus(uint16_t status)
{
    // Bit 0x4000 only picks the image. Colour and flag come from the lower bits, and missing or
    // bad take precedence over highlighted.
    const bool missing = status & 0x0001, bad = status & 0x0002;
    const bool highlighted = status & 0x0004, beyond = status & 0x4000;
    if (missing && bad) return {141, kRed, true};
    if (missing) return {139, kRed, true};
    if (bad) return {140, kRed, true};
    if (highlighted) return {beyond ? 143 : 142, kBlack, false};
    // Image -1 means no image, so a plain sample without bit 0x4000 shows none.
    return {beyond ? 138 : -1, kBlack, false};
}

std::string FormatCursorTimeText(const ITableGraphWindow& window, const CWordTable& words, int32_t t,
                                 bool withDayName)
{
    std::string time, date;
    // FormatXText fills both texts and returns the weekday; a null day name from GetDayName counts
    // as empty text.
    const int weekday = window.FormatXText(t, time, date);
    const char* day = GetDayName(words, weekday);
    switch (window.TableDateMode()) {
    case 1:
        // The space after the date stays even when no day name follows.
        return FormatText("%s %s ", {time, date}) + (withDayName && day ? day : "");
    case 2:
        return FormatText("%s ", {time}) + (day ? day : "");
    default:
        return FormatText("%s ", {time});
    }
}

std::string SeriesTitle(int slot, const CGraphSeries& series)
{
    return FormatText("%d - %s: %s", {slot + 1, series.Channel().category.Name(), series.Values().name});
}

bool ShowsRawValues(const TableSettings& settings, const CGraphSeries& series)
{
    const ChannelSetup& c = series.Channel();
    // Raw counts are shown only for a channel of sample kind 0, with neither averaging nor
    // decimation on, that stores 32-bit or 16-bit counts.
    return settings.rawValueMode != 0 && c.sampleKind == 0 && !c.averagingOn && !c.decimationOn &&
           (!c.rawI16.empty() || !c.rawI32.empty());
}

int RawValueWord(const TableSettings& settings) { return settings.rawValueMode == 1 ? 1351 : 1352; }

std::string RawValueText(const TableSettings& settings, const CGraphSeries& series, int64_t n)
{
    const ChannelSetup& c = series.Channel();
    // Mode 1 gives decimal; any other mode reaching here gives hexadecimal.
    const bool hex = settings.rawValueMode != 1;
    // A missing or flagged sample shows the count its file holds, not the one filling copied in.
    const std::optional<double> fileSample = c.filledOver.At(n);
    // When both widths are stored, the 32-bit counts win. An index outside the stored counts gives
    // empty text.
    if (!c.rawI32.empty()) {
        if (n < 0 || n >= int64_t(c.rawI32.size())) return {};
        const int32_t raw = fileSample ? int32_t(*fileSample) : c.rawI32[size_t(n)];
        return hex ? FormatText("%X", {unsigned(raw)}) : FormatText("%d", {raw});
    }
    if (n < 0 || n >= int64_t(c.rawI16.size())) return {};
    const int16_t raw = fileSample ? int16_t(*fileSample) : c.rawI16[size_t(n)];
    // The cast through uint16_t keeps a negative count at its 16 bits, so -1 gives "FFFF" and not
    // "FFFFFFFF".
    return hex ? FormatText("%X", {unsigned(uint16_t(raw))}) : FormatText("%d", {int(raw)});
}

void FillSampleCell(GridCell& cell, const TableSettings& settings, const CGraphSeries& series, int64_t n,
                    std::optional<float> value, bool valid)
{
    const SeriesValues& v = series.Values();
    const bool inside = n >= 0 && n < v.count && n < int64_t(v.values.size());
    bool flagged = !valid;
    // Status is read only for a valid sample inside both the count and the stored values, and only
    // when status reaches index n. An invalid given value keeps the cell's look but counts as
    // flagged.
    if (valid && inside && v.HasStatus() && n < int64_t(v.status.size())) {
        const StatusLook look = LookOfStatus(v.status[size_t(n)]);
        cell.image = look.image;
        cell.textColour = look.colour;
        flagged = look.flagged;
    }
    if (flagged && settings.hideFlagged) {
        cell.text = "...";
        return;
    }
    if (ShowsRawValues(settings, series)) {
        cell.text = RawValueText(settings, series, n);
        return;
    }
    // With no given value, a sample outside the series leaves the cell's text as it was.
    if (!value && !inside) return;
    const float stored = value ? *value : v.values[size_t(n)];
    const ChannelSetup& c = series.Channel();
    cell.text = FormatText(v.valueFormat, {ScaleValue(stored, c.unitFactor, c.unitOffset)});
}
