#pragma once
// Writing the table pane to a text file: the grid's rows, or for Tabular Data in engineering
// values the series itself through the export of series its caller gives.
#include <cstdint>
#include <functional>
#include <string>

class CGraphSeries;
class CTablePane;
class IPrompts;

// Writes samples firstIndex to firstIndex + count - 1 of a series in an export layout; row k
// shows the time firstTime + k intervals. True when the file was written; otherwise `error`
// receives the errno (0 when the failure was not the file's).
using SeriesExport = std::function<bool(int exportType, const std::string& path, const CGraphSeries& series,
                                        int32_t firstTime, int32_t firstIndex, int32_t count, int* error)>;
constexpr int kExportPlainColumns = 0;
constexpr int kExportCsv = 9;

// The span of samples to export: the whole series without a span (a negative time), else
// from the first time to the last, cut to the series.
struct ExportSpan {
    int32_t firstTime = 0;
    int32_t firstIndex = 0;
    int32_t count = 0;
};
ExportSpan SeriesExportSpan(const CGraphSeries& series, int32_t firstTime, int32_t lastTime);

// The table pane's export: Tabular Data in engineering values goes to the series export (CSV
// or plain columns); Tabular Data in raw counts and the tables up to All Data Summary write
// the rows of the span when both times are above 0; other tables all rows. True when written;
// a file that could not be written is told through the prompts (ReportTableNotSaved).
bool ExportTable(CTablePane& pane, const SeriesExport& seriesExport, IPrompts& prompts, const std::string& path,
                 bool csv, int32_t firstTime, int32_t lastTime);

// "Unable to save grid list" with the file and, when known, why (the errno's text).
void ReportTableNotSaved(IPrompts& prompts, const std::string& path, int error);
