/*
 * Exports the table pane in one of two ways. It either hands the active series and a span of
 * samples to a series export function that the caller supplies, or it saves the grid's rows
 * straight from the store. Any failure from either path is reported through the prompts.
 * SeriesExportSpan turns two times into a range of indices clipped to the stored samples.
 */
#include "graphs/tables/TableExport.h"

#include <algorithm>
#include <cstring>

#include "datastore/services/Prompts.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableGraphWindow.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TableStore.h"
#include "graphs/tables/TablePane.h"

ExportSpan SeriesExportSpan(const CGraphSeries& series, int32_t firstTime, int32_t lastTime)
{
    const SeriesValues& v = series.Values();
    // The count used is the smaller of the declared count and the stored values, and never below
    // 0.
    const int64_t count = std::max<int64_t>(std::min<int64_t>(v.count, int64_t(v.values.size())), 0);
    if (firstTime < 0 || lastTime < 0 || v.interval <= 0) return {v.start, 0, int32_t(count)};
    // Example: start 1000, interval 10, times 980 to 1100. First is -2 and samples 13; the shift
    // below gives first 0, samples 11 and time 1000.
    int64_t first = (int64_t(firstTime) - v.start) / v.interval;
    int64_t samples = (int64_t(lastTime) - firstTime) / v.interval + 1;
    int64_t time = firstTime;
    if (first < 0) {
        samples += first;
        time -= first * v.interval;
        first = 0;
    }
    first = std::min(first, count);
    // A span starting past the end leaves first at count and 0 samples.
    samples = std::clamp<int64_t>(samples, 0, count - first);
    return {int32_t(time), int32_t(first), int32_t(samples)};
}

bool ExportTable(CTablePane& pane, const SeriesExport& seriesExport, IPrompts& prompts, const std::string& path,
                 bool csv, int32_t firstTime, int32_t lastTime)
{
    const TableMode mode = pane.Mode();
    int error = 0;
    bool written = false;
    if (mode == tableTabularData && pane.Settings().rawValueMode == 0) {
        const int slot = pane.Window().ActiveSlot();
        const CGraphSeries* series = slot >= 0 ? pane.Window().SlotSeries(slot) : nullptr;
        // Without an active series or an export function, nothing is written and no failure is
        // reported.
        if (!series || !seriesExport) return false;
        const ExportSpan span = SeriesExportSpan(*series, firstTime, lastTime);
        written = seriesExport(csv ? kExportCsv : kExportPlainColumns, path, *series, span.firstTime, span.firstIndex,
                               span.count, &error);
    } else {
        int firstRow = -1, lastRow = -1;
        if (mode >= tableTabularData && mode <= tableAllDataSummary && firstTime > 0 && lastTime > 0) {
            firstRow = pane.RowOfTime(firstTime);
            // lastRow is one past the row of lastTime. Both rows stay -1 unless the mode is in
            // range and both times are above 0.
            lastRow = pane.RowOfTime(lastTime) + 1;
        }
        written = SaveGridRows(pane.Grid().Store(), path, firstRow, -1, lastRow, -1, &error);
    }
    if (!written) ReportTableNotSaved(prompts, path, error);
    return written;
}

void ReportTableNotSaved(IPrompts& prompts, const std::string& path, int error)
{
    std::string text = "Unable to save grid list\n\n" + path;
    // An error of 0 adds no reason to the message.
    if (error != 0) text += ": " + std::string(std::strerror(error));
    prompts.Error(text, "Tarnel");
}
