/*
 * Formats window X values as time and date texts for the axis kinds, and maps a series index back
 * to its raw sample through averaging and decimation. It also implements the export window over
 * plain fields. IsSampleShown uses that raw index, so status kept per raw sample also hides
 * averaged or decimated values.
 */
#include "analysis/export/ExportWindow.h"

#include "datastore/time/DateText.h"
#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/XText.h"

int FormatWindowXText(int xAxisMode, int32_t x, int32_t baseTime, const CGraphSeries* activeSeries,
                      int dateOrder, std::string& timeText, std::string& dateText)
{
    if (x < 0 || !activeSeries) return -1;
    if (xAxisMode == 1) {
        // High-rate X counts hundredths from baseTime. For example, x 12345 with base 1000 gives
        // second 1123 and ".45".
        const int32_t t = x / 100 + baseTime;
        FormatTimeOfDay(t, timeText);
        timeText += FormatText(".%02ld", {long(x % 100)});
        return FormatDateText(t, dateText, dateOrder);
    }
    if (xAxisMode == 2 || xAxisMode == 3) {
        const SeriesValues& v = activeSeries->Values();
        // Value modes show the active series' point labels when it has any, and otherwise the X
        // value printed with %f. Either way no weekday is returned.
        const double f = ValueXAt(v, x);
        // When labels exist but none is found at f, both texts keep what the caller passed in.
        if (!v.pointLabels.empty()) {
            if (const auto* labels = PointLabelsAt(v, f)) {
                timeText = labels->first;
                dateText = labels->second;
            }
        } else {
            timeText = FormatText("%f", {f});
            dateText.clear();
        }
        return -1;
    }
    FormatTimeOfDay(x, timeText);
    return FormatDateText(x, dateText, dateOrder);
}

int32_t MapToRawSampleIndex(const CGraphSeries& series, int32_t index)
{
    const ChannelSetup& c = series.Channel();
    int64_t raw = index;
    if (c.averagingOn && c.rawInterval > 0) {
        // For example, averaged interval 900 over raw interval 60 turns index 4 into raw 60.
        // Decimation by 2 then gives 120. Each step is capped at the last raw sample.
        raw = raw * series.Values().interval / c.rawInterval;
        if (raw > c.rawCount - 1) raw = c.rawCount - 1;
    }
    if (c.decimationOn) {
        raw *= c.decimationFactor;
        if (raw > c.rawCount - 1) raw = c.rawCount - 1;
    }
    return int32_t(raw);
}

int CExportWindowValues::FormatXText(int32_t x, std::string& timeText, std::string& dateText) const
{
    return FormatWindowXText(xAxisMode, x, baseTime, GetSeries(-1), dateOrder, timeText, dateText);
}

bool CExportWindowValues::IsSampleShown(const CGraphSeries& series, int32_t index) const
{
    const std::vector<uint16_t>& status = series.Values().status;
    if (!hideFlagged || status.empty()) return true;
    const int32_t raw = MapToRawSampleIndex(series, index);
    // An index outside the status array counts as shown.
    if (raw < 0 || size_t(raw) >= status.size()) return true;
    return (status[size_t(raw)] & (statusMissing | statusFlaggedBad)) == 0;
}

const CGraphSeries* CExportWindowValues::GetSeries(int slot) const
{
    if (slot == -1) slot = activeSlot;
    if (slot < 0 || size_t(slot) >= graphSlots.size()) return nullptr;
    return graphSlots[size_t(slot)].series;
}

bool CExportWindowValues::IsSeriesMasked(int slot) const
{
    return slot >= 0 && size_t(slot) < graphSlots.size() && graphSlots[size_t(slot)].masked;
}
