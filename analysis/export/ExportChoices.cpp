/*
 * Computes what the export dialogs need before anything is written: the whole and visible spans of
 * a series, a span's label text, the types to list, the index range of a chosen span, and the save
 * step's suffix and filter. Each function reads the window and the series' values and changes
 * neither.
 */
#include "analysis/export/ExportChoices.h"

#include <algorithm>

#include "analysis/export/ExportSeries.h"
#include "analysis/export/ExportWindow.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"

ExportSpans ExportSpansOf(const IExportWindow& window, const CGraphSeries& series)
{
    const SeriesValues& v = series.Values();
    ExportSpans spans;
    spans.wholeStart = v.start;
    spans.wholeEnd = v.end;
    // The upper bound is raised to at least the start, so clamp never gets bounds in the wrong
    // order when the series ends before it starts. For example, with start 100 and end 50, any
    // visible start becomes 100.
    spans.visibleStart = std::clamp(window.VisibleStart(), v.start, std::max(v.start, v.end));
    spans.visibleEnd = std::clamp(window.VisibleEnd(), v.start, std::max(v.start, v.end));
    return spans;
}

std::string ExportSpanText(const IExportWindow& window, const CWordTable& words, int word, int32_t start, int32_t end)
{
    std::string startTime, startDate, endTime, endDate;
    window.FormatXText(start, startTime, startDate);
    window.FormatXText(end, endTime, endDate);
    return words.GetTextString(word) + ": " + startTime + " " + startDate + " - " + endTime + " " + endDate;
}

std::vector<int> OfferedExportTypes(int32_t interval, int xAxisMode)
{
    std::vector<int> types;
    for (int type = 0; type < kExportTypes; ++type) {
        // The result keeps ascending type order. Once types are skipped, a position in this list
        // is no longer the type number.
        if (type == exportRawColumns && interval != 900) continue;
        if (xAxisMode == 1 && type != exportColumns && type != exportMultiGraph && type != exportCsv) continue;
        types.push_back(type);
    }
    return types;
}

ExportRows ExportRowsOf(const CGraphSeries& series, int32_t start, int32_t end, int32_t maxCount)
{
    const SeriesValues& v = series.Values();
    ExportRows rows;
    if (v.interval <= 0) return rows;
    const int64_t total = std::min<int64_t>(v.count, int64_t(v.values.size()));
    // The first index counts whole intervals from the series start and is clamped to 0..total. For
    // example, start 1000, series start 100 and interval 300 give 3. The division truncates toward
    // zero, so a start less than one interval before the series start still gives 0.
    const int64_t first = std::clamp<int64_t>((int64_t(start) - v.start) / v.interval, 0, total);
    // Both ends are included: end 1600, start 1000 and interval 300 give 3 rows. The count is then
    // cut to the samples left after the first index.
    int64_t count = (int64_t(end) - start) / v.interval + 1;
    count = std::clamp<int64_t>(count, 0, total - first);
    if (maxCount >= 0) count = std::min<int64_t>(count, maxCount);
    rows.firstIndex = int32_t(first);
    rows.count = int32_t(count);
    // The first X is rebuilt from the index, so it lies on the sample grid even when the requested
    // start did not.
    rows.firstTime = int32_t(v.start + first * v.interval);
    return rows;
}

bool ExportTypeFitsInterval(int type, int32_t interval) { return type != exportDayBlocks || interval >= 60; }

ExportFileChoice ExportFileChoiceOf(int type)
{
    // Types 3 and 4 save as .prn and type 9 as .csv. Every other type saves as .txt, with only the
    // all-files filter.
    if (type == exportF2 || type == exportWesnet) return {"prn", "PRN Files (*.prn);;All Files (*.*)"};
    if (type == exportCsv) return {"csv", "CSV Files (*.csv);;All Files (*.*)"};
    return {"txt", "All Files (*.*)"};
}
