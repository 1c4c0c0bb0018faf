/*
 * Builds the Cursor Values table: a header row and title column, then one row per slot that holds
 * a series, with columns for the title, the value at the cursor and the units. Build fills
 * slotRows_ to map slots to grid rows. OnCursorValue relies on that map to write each reported
 * value into column 1, so it needs Build to have run first; OnCursorSample shows the cursor time.
 */
#include "graphs/tables/CursorValuesTable.h"

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableCells.h"
#include "graphs/tables/TableGraphWindow.h"

void CCursorValuesTable::Build()
{
    ITableGraphWindow& window = Window();
    // -1 marks a slot without a series. Rows start at 1, below the header: series in slots 0 and 2
    // give {1, -1, 2} and a row count of 3.
    slotRows_.assign(size_t(window.SlotCount()), -1);
    int rows = 1;
    for (int s = 0; s < window.SlotCount(); ++s)
        if (window.SlotSeries(s)) slotRows_[size_t(s)] = rows++;
    SetUp(1, 1, 3, rows);
    CTableStore& store = Store();
    store.SetText(0, 0, Words().GetText(1015));
    // Column 1's heading shows the active series' start time, but only when the active slot holds
    // a series.
    if (const CGraphSeries* active = window.SlotSeries(window.ActiveSlot()))
        store.SetLaterHeading(1, FormatCursorTimeText(window, Words(), active->Values().start, Below()));
    for (int s = 0; s < window.SlotCount(); ++s) {
        const CGraphSeries* series = window.SlotSeries(s);
        if (!series) continue;
        const int r = slotRows_[size_t(s)];
        GridCell& title = store.Cell(r, 0);
        // Slot numbers are shown 1-based, and itemData keeps the 0-based slot index.
        title.text = FormatText("%d - %s", {s + 1, series->Values().name});
        title.image = window.SlotIcon(s);
        title.itemData = s;
        // The units column shows the raw-value word when the series shows raw values, else the
        // slot's units text.
        store.SetText(r, 2, ShowsRawValues(Settings(), *series) ? Words().GetText(RawValueWord(Settings()))
                                                                 : window.SlotUnitsText(s));
    }
}

std::vector<int> CCursorValuesTable::ColumnWidths(TableLayout layout) const
{
    switch (layout) {
    case TableLayout::below: return Widths({4, 2.5, 10}, BaseWidth());
    case TableLayout::beside: return Widths({0.6, 1.4, 1}, BaseWidth());
    default: return Widths({4, 2.5, 2.5}, BaseWidth());
    }
}

int CCursorValuesTable::RowOfSlot(int slot) const
{
    // A slot out of range gives -1, the same as an empty slot.
    return slot >= 0 && slot < int(slotRows_.size()) ? slotRows_[size_t(slot)] : -1;
}

int CCursorValuesTable::OnCursorValue(const CursorValue& value)
{
    const int row = RowOfSlot(value.slot);
    const CGraphSeries* series = Window().SlotSeries(value.slot);
    if (row < 0 || !series) return -1;
    GridCell cell;
    // A negative sample index means no sample at the cursor and shows "..."; the whole cell is
    // replaced either way.
    if (value.sampleIndex < 0)
        cell.text = "...";
    else
        FillSampleCell(cell, Settings(), *series, value.sampleIndex, value.value, value.valid);
    Store().Cell(row, 1) = cell;
    return row;
}

void CCursorValuesTable::OnCursorSample(int32_t t)
{
    // Nothing is written when this mode already showed time t.
    if (!ShowStatusTime(t)) return;
    Store().SetText(0, 1, FormatCursorTimeText(Window(), Words(), t, Below()));
}
