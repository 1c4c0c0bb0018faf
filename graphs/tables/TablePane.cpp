/*
 * Drives the table grid for a graph window. Show clears the grid, builds the table class the mode
 * picks over a shared context, and allows editing only for Tabular Data with the edit-data setting
 * on. Cursor, cursor-value and visible-range notices are passed to the table; the grid then
 * redraws just the changed cells, or refreshes as a whole when the table reports a rebuild. Edits
 * the grid ends come back through EndEdit into the Tabular Data table.
 */
#include "graphs/tables/TablePane.h"

#include "graphs/tables/ReportTable.h"
#include "graphs/tables/StatisticsTables.h"
#include "graphs/tables/SummaryTables.h"
#include "graphs/tables/TableGraphWindow.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TabularAllDataTable.h"
#include "graphs/tables/TabularDataTable.h"

CTablePane::CTablePane(CTableGridCtrl& grid, ITableGraphWindow& window, const CWordTable& words, IPrompts& prompts)
    : grid_(grid), window_(window), words_(words), prompts_(prompts)
{
    // The hook captures this pane, and EndEdit ignores every edit unless a Tabular Data table is
    // shown.
    grid_.SetEndEditHook([this](int row, int column, const std::string& text) { EndEdit(row, column, text); });
}

// Marking callbacks not ready before table_ dies with the pane makes a virtual store's CellAt
// return empty cells instead of calling FillCell on the deleted table.
CTablePane::~CTablePane() { grid_.Store().SetCallbacksReady(false); }

void CTablePane::Clear()
{
    CTableStore& store = grid_.Store();
    // Callbacks go off before table_.reset(), so no redraw in between reaches the deleted table;
    // DeleteAllItems then drops the callback itself.
    store.SetCallbacksReady(false);
    grid_.SetEditingAllowed(false);
    table_.reset();
    store.DeleteAllItems();
    const int active = window_.ActiveSlot();
    // Without an active series the store is left 2 by 2 with its first row and column fixed, one
    // empty cell under the headers; otherwise the counts stay 0 until a table's Build sizes them.
    if (active < 0 || !window_.SlotSeries(active)) {
        store.SetColumnCount(2);
        store.SetRowCount(2);
        store.SetFixedRowCount(1);
        store.SetFixedColumnCount(1);
    }
    grid_.Refresh();
}

void CTablePane::Show(TableMode mode, bool below, int32_t visibleStart, int32_t visibleEnd)
{
    Clear();
    // Mode and layout are recorded even when no table is built, so Mode() and Below() report the
    // last request.
    mode_ = mode;
    below_ = below;
    const int active = window_.ActiveSlot();
    if (active < 0 || !window_.SlotSeries(active)) return;
    // The tables get the pane's own settings, words, prompts and status callback, and
    // statusTimes_, which points at ownStatusTimes_ until SetStatusText is called.
    const TableContext context{window_, grid_.Store(), settings_, words_, prompts_, below, statusText_, *statusTimes_};
    switch (mode) {
    case tableCursorValues: table_ = std::make_unique<CCursorValuesTable>(context); break;
    case tableTabularData: table_ = std::make_unique<CTabularDataTable>(context); break;
    case tableTabularAllData: table_ = std::make_unique<CTabularAllDataTable>(context); break;
    case tableDataSummary: table_ = std::make_unique<CDataSummaryTable>(context); break;
    case tableAllDataSummary: table_ = std::make_unique<CAllDataSummaryTable>(context); break;
    // Both statistics modes share one class, told apart by the mode, and only they receive the
    // visible range.
    case tableStatistics:
    case tableStatisticsAll:
        table_ = std::make_unique<CStatisticsPaneTable>(context, mode, visibleStart, visibleEnd);
        break;
    case tableReport: table_ = std::make_unique<CReportTable>(context); break;
    }
    table_->Build();
    grid_.SetEditingAllowed(mode == tableTabularData && settings_.editData);
    grid_.Refresh();
}

std::vector<int> CTablePane::ColumnWidths(TableLayout layout) const
{
    return table_ ? table_->ColumnWidths(layout) : std::vector<int>();
}

void CTablePane::ShowFocus()
{
    const CTableStore& store = grid_.Store();
    if (store.FocusRow() >= 0) grid_.FocusCell(store.FocusRow(), store.FocusColumn());
}

void CTablePane::OnCursorSample(int32_t t)
{
    if (!table_) return;
    // The focus is taken before the table moves it, so the grid scrolls to it only when the focus
    // cell really changed.
    const int focusRow = grid_.Store().FocusRow(), focusColumn = grid_.Store().FocusColumn();
    table_->OnCursorSample(t);
    // In Cursor Values only the heading at row 0, column 1 changes with the cursor, so only that
    // cell is redrawn and the focus is not followed.
    if (mode_ == tableCursorValues) {
        grid_.RedrawCell(0, 1);
        return;
    }
    if (grid_.Store().FocusRow() != focusRow || grid_.Store().FocusColumn() != focusColumn) ShowFocus();
}

void CTablePane::OnCursorValues(const std::vector<CursorValue>& values)
{
    // Only Cursor Values takes values. Each value's row, when not negative, has its value in
    // column 1 redrawn.
    auto* cursor = dynamic_cast<CCursorValuesTable*>(table_.get());
    if (!cursor) return;
    for (const CursorValue& value : values) {
        const int row = cursor->OnCursorValue(value);
        if (row >= 0) grid_.RedrawCell(row, 1);
    }
}

void CTablePane::OnVisibleRange(int32_t start, int32_t end)
{
    // The grid is refreshed only when the table reports that the new range changed it.
    if (table_ && table_->OnVisibleRange(start, end)) grid_.Refresh();
}

void CTablePane::EndEdit(int row, int column, const std::string& text)
{
    auto* tabular = dynamic_cast<CTabularDataTable*>(table_.get());
    if (!tabular) return;
    // The result is not looked at: the cell is redrawn either way, showing the stored value or,
    // after a refusal, the old one.
    tabular->WriteBack(row, column, text);
    grid_.RedrawCell(row, column);
}
