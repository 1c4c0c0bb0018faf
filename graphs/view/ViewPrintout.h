#pragma once
// The printed document of a graph window: the page header, the graph scaled onto the first
// page, a legend of its series and the table of the table mode over as many pages as it needs.
#include <cstdint>
#include <string>
#include <vector>

#include "graphs/view/PrintJob.h"

class CGraphWnd;
class CTablePane;

struct ViewPrintSource {
    std::string title;  // also the document's name
    PrintSettings settings;
    CGraphWnd* graph = nullptr;
    const CTablePane* table = nullptr;  // null: no table
    int tableMode = 0;
    // Grid pixels in one character unit of the printed table.
    double gridPixelsPerUnit = 7;
};

// The printed table's column widths in character units: scaled down to 74 in all when wider,
// the first column taking what is missing up to 74.
std::vector<int> PrintColumnUnits(const std::vector<int>& pixels, double pixelsPerUnit);

// The grid rows a table mode prints, first to last; none when last < first. Modes 1 to 4 print
// the rows of the visible range (mode 4 through the last series' row of the end's day), the
// others every row; a fixed row never prints as a row.
struct PrintRowRange {
    int first = 0;
    int last = -1;
};
PrintRowRange PrintedRows(const CTablePane& pane, int tableMode, int32_t visibleStart, int32_t visibleEnd,
                          int seriesPerDay, int activePosition);

// One pass of the job in its mode over the window: the pages counted.
int PrintGraphWindow(CViewPrintJob& job, PrintDevice& device, int mode, int page, const ViewPrintSource& source);
