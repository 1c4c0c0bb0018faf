#pragma once
// What the export dialogs offer and compute before they write: the spans, their texts, the
// types, the rows of a chosen span and the file types of the save step.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/export/ExportWriters.h"

class CGraphSeries;
class CWordTable;
class IExportWindow;

struct ExportSpans {
    int32_t wholeStart = 0;
    int32_t wholeEnd = 0;
    // The window's visible range, each end clipped into the whole span.
    int32_t visibleStart = 0;
    int32_t visibleEnd = 0;
};
ExportSpans ExportSpansOf(const IExportWindow& window, const CGraphSeries& series);

// "<word>: <time> <date> - <time> <date>" of a span, in the word table's code page.
std::string ExportSpanText(const IExportWindow& window, const CWordTable& words, int word, int32_t start, int32_t end);

// The types the export dialog lists: every type, type 1 only for 900-second samples,
// and only 0, 7 and 9 in a high-rate window (the others read X as seconds).
std::vector<int> OfferedExportTypes(int32_t interval, int xAxisMode);

// The rows from start to end: the first index, the count cut to the series, and the X of the
// first index. At most maxCount rows when that is 0 or more.
ExportRows ExportRowsOf(const CGraphSeries& series, int32_t start, int32_t end, int32_t maxCount = -1);

// Type 2 needs samples of at least one minute.
bool ExportTypeFitsInterval(int type, int32_t interval);

struct ExportFileChoice {
    const char* suffix;
    const char* filter;  // Qt's form: "Name (*.ext);;..."
};
ExportFileChoice ExportFileChoiceOf(int type);
