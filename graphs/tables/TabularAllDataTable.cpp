/*
 * Tabular All Data is served as a virtual table. Build takes the active series' start, count and
 * interval as the time axis, keeps in slot order each unmasked series of that interval whose span
 * meets it, sizes the store and installs FillCell as the callback. FillCell derives each row's
 * time from its row number and finds each series' own sample index, so series starting earlier or
 * later line up by time. RowOfTime and OnCursorSample map times back to rows.
 */
#include "graphs/tables/TabularAllDataTable.h"

#include <algorithm>

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableCells.h"
#include "graphs/tables/TableGraphWindow.h"

namespace {

// Rounds towards minus infinity: FloorDiv(-1, 60) is -1 where plain division gives 0, so a time
// just before a series' start does not land on sample 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void CTabularAllDataTable::Build()
{
    ITableGraphWindow& window = Window();
    const int active = window.ActiveSlot();
    const CGraphSeries* activeSeries = active >= 0 ? window.SlotSeries(active) : nullptr;
    // A non-positive interval builds nothing, leaving the store as Clear left it.
    if (!activeSeries || activeSeries->Values().interval <= 0) return;
    const SeriesValues& a = activeSeries->Values();
    firstTime_ = a.start;
    count_ = std::max(a.count, 0);
    step_ = a.interval;
    // Computed in 64 bits so start plus count times interval cannot overflow int32.
    const int64_t end = int64_t(firstTime_) + int64_t(count_) * step_;

    slots_.clear();
    series_.clear();
    for (int slot : window.SlotOrder()) {
        const CGraphSeries* s = window.SlotSeries(slot);
        if (!s || window.SlotMasked(slot) || s->Values().interval != step_) continue;
        const SeriesValues& v = s->Values();
        const int64_t ownEnd = int64_t(v.start) + int64_t(v.count) * v.interval;
        // A series is listed when it starts inside [first, end], both ends included, or starts
        // earlier and ends at or after the first time.
        const bool startsInside = v.start >= firstTime_ && v.start <= end;
        const bool startsBefore = v.start < firstTime_ && ownEnd >= firstTime_;
        if (!startsInside && !startsBefore) continue;
        slots_.push_back(slot);
        series_.push_back(s);
    }
    CTableStore& store = Store();
    // Callbacks stay off while SetUp and SetVirtual reshape the store, so no FillCell runs on
    // half-set state.
    store.SetCallbacksReady(false);
    // Columns: the time column, one per listed series and one more below the graph; rows: the
    // heading row and one per sample.
    SetUp(1, 1, int(slots_.size()) + 1 + (Below() ? 1 : 0), count_ + 1);
    store.SetVirtual([this](int row, int column, GridCell& cell) { FillCell(row, column, cell); });
    store.SetCallbacksReady(true);
}

std::vector<int> CTabularAllDataTable::ColumnWidths(TableLayout layout) const
{
    // At least one width is returned, even for an empty store.
    const int columns = std::max(Store().ColumnCount(), 1);
    const double w = BaseWidth();
    if (layout == TableLayout::beside) return std::vector<int>(size_t(columns), int(w));
    std::vector<int> widths(size_t(columns), int(1.5 * w));
    widths[0] = int(2 * w);
    if (layout == TableLayout::below && columns > 1) widths.back() = int(10 * w);
    return widths;
}

void CTabularAllDataTable::FillCell(int row, int column, GridCell& cell) const
{
    const size_t k = size_t(column - 1);
    if (row == 0) {
        // Column 0 of the heading row stays empty; columns past the listed series too.
        if (column < 1 || k >= series_.size()) return;
        const CGraphSeries& s = *series_[k];
        const int slot = slots_[k];
        cell.image = Window().SlotIcon(slot);
        // With raw values shown the heading is the 1-based slot number and the raw-value word
        // instead of the series title.
        cell.text = ShowsRawValues(Settings(), s) ? FormatText("%d %s", {slot + 1, Words().GetText(RawValueWord(Settings()))})
                                                  : SeriesTitle(slot, s);
        return;
    }
    // With firstTime 1000 and step 60, row 3 is time 1120.
    const int32_t time = int32_t(int64_t(firstTime_) + int64_t(row - 1) * step_);
    if (column == 0) {
        std::string timeText, date;
        Window().FormatXText(time, timeText, date);
        // In X axis mode 1 a time text longer than 8 bytes has its ninth byte replaced by a space.
        if (Window().XAxisMode() == 1 && timeText.size() > 8) timeText[8] = ' ';
        cell.text = FormatText("%s %s", {timeText, date});
        return;
    }
    if (k >= series_.size()) return;
    const CGraphSeries& s = *series_[k];
    const SeriesValues& v = s.Values();
    // Before the series' start the sample index is negative: the cell stays blank.
    const int64_t n = FloorDiv(int64_t(time) - v.start, v.interval);
    // Past the series' last sample the cell stays blank too, as do times between samples that
    // round down before sample 0.
    if (n < 0 || n >= v.count) return;
    FillSampleCell(cell, Settings(), s, n);
}

int CTabularAllDataTable::RowOfTime(int32_t t) const
{
    if (step_ <= 0) return 0;
    // Division truncates here; with firstTime 1000 and step 60, t 1125 gives n 2 and row 3, and a
    // time more than count steps on gives 0.
    const int64_t n = (int64_t(t) - firstTime_) / step_;
    if (n > count_) return 0;
    return int(n + 1);
}

void CTabularAllDataTable::OnCursorSample(int32_t t)
{
    ShowStatusTime(t);
    if (step_ <= 0) return;
    // The row is clamped to the first and last data rows, so a time before the start focuses row
    // 1; column 1 is the first listed series.
    const int64_t row = FloorDiv(int64_t(t) - firstTime_, step_) + 1;
    Store().SetFocusCell(int(std::clamp<int64_t>(row, 1, std::max(Store().RowCount() - 1, 1))), 1);
}
