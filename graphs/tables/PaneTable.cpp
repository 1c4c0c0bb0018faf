#include "graphs/tables/PaneTable.h"

#include <array>
#include <optional>

#include "graphs/tables/TableCells.h"

namespace {

// The last cursor time each mode wrote to the status bar, shared by all windows.
std::array<std::optional<int32_t>, kTableModeCount>& StatusTimes()
{
    static std::array<std::optional<int32_t>, kTableModeCount> times;
    return times;
}

}  // namespace

void CPaneTable::ForgetStatusTimes() { StatusTimes().fill(std::nullopt); }

void CPaneTable::SetUp(int fixedRows, int fixedColumns, int columns, int rows)
{
    CTableStore& store = Store();
    store.DeleteAllItems();
    store.SetFixedRowCount(fixedRows);
    store.SetFixedColumnCount(fixedColumns);
    store.SetColumnCount(columns);
    store.SetRowCount(rows);
    baseWidth_ = store.DefaultColumnWidth();
    ApplyScreenLayout();
}

void CPaneTable::ApplyScreenLayout()
{
    const std::vector<int> widths = ColumnWidths(Below() ? TableLayout::below : TableLayout::beside);
    for (size_t c = 0; c < widths.size(); ++c) Store().SetColumnWidth(int(c), widths[c]);
}

bool CPaneTable::ShowStatusTime(int32_t t)
{
    auto& last = StatusTimes()[size_t(mode_)];
    if (last && *last == t) return false;
    last = t;
    if (context_.statusText) context_.statusText(FormatCursorTimeText(Window(), t, true));
    return true;
}

std::vector<int> CPaneTable::Widths(std::initializer_list<double> factors, double base) const
{
    std::vector<int> out;
    for (double f : factors) out.push_back(int(f * base));
    return out;
}
