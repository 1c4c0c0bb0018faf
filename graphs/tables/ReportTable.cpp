/*
 * Fills a two-column grid from the pipe test report carried by the active slot's series. Column 0
 * holds each row's label and column 1 its value, and both cells are coloured by the row's style.
 * Build returns before setting up the grid when there is no active series, no report, or a report
 * with no rows.
 */
#include "graphs/tables/ReportTable.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/series/PipeTestReport.h"
#include "graphs/tables/TableGraphWindow.h"

void CReportTable::Build()
{
    ITableGraphWindow& window = Window();
    const int slot = window.ActiveSlot();
    const CGraphSeries* series = slot >= 0 ? window.SlotSeries(slot) : nullptr;
    if (!series || !series->GetPipeTestReport() || series->GetPipeTestReport()->rows.empty()) return;
    const PipeTestReport& report = *series->GetPipeTestReport();
    const int rows = int(report.rows.size());
    // The fixed-row count is clamped into [0, rows], so a negative fixedRows gives 0, and 5 with 3
    // rows gives 3.
    SetUp(std::min(std::max(report.fixedRows, 0), rows), 1, 2, rows);
    CTableStore& store = Store();
    for (int r = 0; r < rows; ++r) {
        const PipeTestReportRow& row = report.rows[size_t(r)];
        for (int c = 0; c < 2; ++c) {
            GridCell& cell = store.Cell(r, c);
            const auto& text = c == 0 ? row.label : row.value;
            // A missing label or value leaves that cell's text as it already was.
            if (text) cell.text = *text;
            // Pass rows are green, reason rows yellow, and fail rows red with white text; any
            // other style keeps the cell's colours.
            switch (row.style) {
            case reportPass: cell.backColour = kGreen; break;
            case reportReason: cell.backColour = kYellow; break;
            case reportFail:
                cell.backColour = kRed;
                cell.textColour = kWhite;
                break;
            default: break;
            }
        }
    }
}

std::vector<int> CReportTable::ColumnWidths(TableLayout layout) const
{
    switch (layout) {
    // Each layout hands its own pair of column weights, with the base width, to Widths.
    case TableLayout::below: return Widths({3.5, 10}, BaseWidth());
    case TableLayout::beside: return Widths({1, 1}, BaseWidth());
    default: return Widths({4, 10}, BaseWidth());
    }
}
