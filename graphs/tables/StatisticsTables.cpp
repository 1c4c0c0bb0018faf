/*
 * Lays statistics rows into the grid, either for the active series or for every shown series.
 * GridStatistics writes each row its base class emits into the store at a moving row index.
 * Statistics mode keeps that builder in active_ so a range change can refill the grid from row 1.
 * Statistics - All rebuilds every series instead. After a Build, the grid's row count is cut to
 * the rows actually written.
 */
#include "graphs/tables/StatisticsTables.h"

#include <algorithm>

#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableCells.h"
#include "graphs/tables/TableGraphWindow.h"

namespace {

constexpr int kColumns = 6;

// Writes each row into the next grid row while the grid has rows left.
class GridStatistics : public CStatisticsTable {
public:
    GridStatistics(const ITableGraphWindow& window, const CGraphSeries& series, int slot, int32_t start, int32_t end,
                   const TableSettings& settings, const CWordTable& words, CTableStore& store, int firstRow)
        : CStatisticsTable(window, series, slot, start, end, true, settings, words), store_(store), next_(firstRow)
    {
    }
    int Next() const { return next_; }
    void Restart(int row) { next_ = row; }

protected:
    void EmitRow(const StatisticsRow& row) override
    {
        // Rows beyond the grid are dropped, so a series that emits more rows than the grid has
        // space for loses the rest.
        if (next_ >= store_.RowCount()) return;
        for (int c = 0; c < kColumns; ++c) store_.SetText(next_, c, row[size_t(c)]);
        ++next_;
    }

private:
    CTableStore& store_;
    int next_;
};

}  // namespace

CStatisticsPaneTable::CStatisticsPaneTable(const TableContext& context, TableMode mode, int32_t rangeStart,
                                           int32_t rangeEnd)
    : CPaneTable(context, mode), rangeStart_(rangeStart), rangeEnd_(rangeEnd)
{
}

std::vector<int> CStatisticsPaneTable::ColumnWidths(TableLayout layout) const
{
    // With a base width of 80, W is 120: every column is 120 beside, and otherwise the first
    // column is 180 and, below, the last column is 2400.
    const double W = 1.5 * BaseWidth();
    std::vector<int> widths(kColumns, int(W));
    if (layout == TableLayout::beside) return widths;
    widths[0] = int(1.5 * W);
    if (layout == TableLayout::below) widths[5] = int(20 * W);
    return widths;
}

void CStatisticsPaneTable::Build()
{
    ITableGraphWindow& window = Window();
    const int slot = window.ActiveSlot();
    const CGraphSeries* series = slot >= 0 ? window.SlotSeries(slot) : nullptr;
    if (!series) return;
    if (Mode() == tableStatisticsAll) {
        BuildAll();
        return;
    }
    // Row 0 is the title row, so statistics start at row 1.
    SetUp(1, 1, kColumns, kRowsPerSeries);
    GridCell& title = Store().Cell(0, 0);
    title.text = SeriesTitle(slot, *series);
    title.image = window.SlotIcon(slot);
    auto table = std::make_unique<GridStatistics>(window, *series, slot, rangeStart_, rangeEnd_, Settings(), Words(),
                                                  Store(), 1);
    table->Build();
    // Trims the grid to the rows the builder actually wrote.
    Store().SetRowCount(table->Next());
    // Kept so OnVisibleRange can rebuild in place; the builder writes into Store(), which must
    // therefore outlive it.
    active_ = std::move(table);
}

void CStatisticsPaneTable::BuildAll()
{
    ITableGraphWindow& window = Window();
    std::vector<int> shown;
    for (int s = 0; s < window.SlotCount(); ++s)
        if (window.SlotSeries(s) && !window.SlotMasked(s)) shown.push_back(s);
    // The grid gets 40 rows per series. Each series writes its title row and statistics directly
    // after the previous series, not at fixed 40-row offsets.
    SetUp(0, 1, kColumns, kRowsPerSeries * int(shown.size()));
    int row = 0;
    for (int slot : shown) row = WriteSeries(slot, row);
    Store().SetRowCount(row);
}

int CStatisticsPaneTable::WriteSeries(int slot, int row)
{
    ITableGraphWindow& window = Window();
    const CGraphSeries& series = *window.SlotSeries(slot);
    CTableStore& store = Store();
    for (int c = 0; c < kColumns; ++c) {
        GridCell& cell = store.Cell(row, c);
        // Every cell of the title row gets the fixed look. The first cell also carries the slot
        // number as item data.
        cell.fixedLook = true;
        if (c == 0) {
            cell.text = SeriesTitle(slot, series);
            cell.image = window.SlotIcon(slot);
            cell.itemData = slot;
        }
    }
    GridStatistics table(window, series, slot, rangeStart_, rangeEnd_, Settings(), Words(), store, row + 1);
    table.Build();
    return table.Next();
}

bool CStatisticsPaneTable::OnVisibleRange(int32_t start, int32_t end)
{
    if (start == rangeStart_ && end == rangeEnd_) return false;
    rangeStart_ = start;
    rangeEnd_ = end;
    if (Mode() == tableStatisticsAll) {
        BuildAll();
        return true;
    }
    ITableGraphWindow& window = Window();
    const int slot = window.ActiveSlot();
    const CGraphSeries* series = slot >= 0 ? window.SlotSeries(slot) : nullptr;
    // Returns false when there is no active series or no builder was kept. The static_cast relies
    // on Build only ever storing a GridStatistics in active_.
    if (!series || !active_) return false;
    auto* table = static_cast<GridStatistics*>(active_.get());
    // The active slot may differ from the one at Build time, so the builder is pointed at the
    // current series before rebuilding from row 1.
    table->SetSeries(*series, slot);
    table->SetRange(start, end);
    table->Restart(1);
    table->Build();
    return true;
}
