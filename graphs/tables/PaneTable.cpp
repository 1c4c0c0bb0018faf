/*
 * Provides the shared base of table-pane tables: grid setup, column layout from each subclass's
 * widths, and status-bar cursor times deduplicated per table mode through the frame's
 * CStatusTimes.
 */
#include "graphs/tables/PaneTable.h"

#include "graphs/tables/TableCells.h"

bool CStatusTimes::Change(TableMode mode, int32_t t)
{
    std::optional<int32_t>& last = times_[size_t(mode)];
    // The optional starts empty, so a mode's first time always counts as a change.
    if (last == t) return false;
    last = t;
    return true;
}

void CPaneTable::SetUp(int fixedRows, int fixedColumns, int columns, int rows)
{
    CTableStore& store = Store();
    store.DeleteAllItems();
    store.SetFixedRowCount(fixedRows);
    store.SetFixedColumnCount(fixedColumns);
    store.SetColumnCount(columns);
    store.SetRowCount(rows);
    // The base width is read after the counts are set and before the layout, so ColumnWidths uses
    // the store's current default.
    baseWidth_ = store.DefaultColumnWidth();
    ApplyScreenLayout();
}

void CPaneTable::ApplyScreenLayout()
{
    // Only the below and beside layouts are applied to the screen here.
    const std::vector<int> widths = ColumnWidths(Below() ? TableLayout::below : TableLayout::beside);
    for (size_t c = 0; c < widths.size(); ++c) Store().SetColumnWidth(int(c), widths[c]);
}

bool CPaneTable::ShowStatusTime(int32_t t)
{
    if (!context_.statusTimes.Change(mode_, t)) return false;
    // Without a status callback, the time is still remembered and true is returned.
    if (context_.statusText) context_.statusText(FormatCursorTimeText(Window(), Words(), t, true));
    return true;
}

std::vector<int> CPaneTable::Widths(std::initializer_list<double> factors, double base) const
{
    std::vector<int> out;
    // Each width is truncated, so 2.5 times 45 gives 112.
    for (double f : factors) out.push_back(int(f * base));
    return out;
}
