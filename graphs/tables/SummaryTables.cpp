/*
 * Fills the Data Summary and All Data Summary grids from daily summary rows, and maps a cursor
 * time back to the row of its day. CollectedSummary captures each emitted row together with its
 * day. CDayRows turns times into day numbers from a reference day start, which only Build sets, so
 * RowOfTime and OnCursorSample depend on an earlier Build. In All Data Summary, day d of the
 * series at position p among n shown series goes to row 1 + d*n + p.
 */
#include "graphs/tables/SummaryTables.h"

#include <algorithm>
#include <climits>

#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableCells.h"
#include "graphs/tables/TableGraphWindow.h"

namespace {

constexpr int kColumns = 9;

// Rounds toward negative infinity: FloorDiv(-1, 86400) is -1, where plain division would give 0.
// Times before the reference therefore get negative day numbers.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct SummaryRow {
    DailyRow texts;
    DailyRowDay day;
};

// Collects the rows of one series.
class CollectedSummary : public CDailySummaryTable {
public:
    using CDailySummaryTable::CDailySummaryTable;
    std::vector<SummaryRow> rows;

protected:
    void EmitRow(const DailyRow& row, const DailyRowDay& day) override { rows.push_back({row, day}); }
};

}  // namespace

int CDayRows::DayOf(int32_t t) const
{
    // With the reference at r, the time r + kDay + 5 is day 1 and r - 1 is day -1.
    return int(FloorDiv(int64_t(t) - reference_, CDailySummaryTable::kDay));
}

std::vector<int> SummaryColumnWidths(TableLayout layout, double w)
{
    const double W = 1.3 * w;
    std::vector<int> widths(kColumns, int(W));
    if (layout == TableLayout::beside) return widths;
    // The first column is 1.3 times wider, and in the below layout the last column is 20 times
    // wider.
    widths[0] = int(1.3 * W);
    if (layout == TableLayout::below) widths[8] = int(20 * W);
    return widths;
}

void CDataSummaryTable::Build()
{
    ITableGraphWindow& window = Window();
    const int slot = window.ActiveSlot();
    const CGraphSeries* series = slot >= 0 ? window.SlotSeries(slot) : nullptr;
    if (!series) return;
    CollectedSummary summary(window, *series, slot, 0, 0, true, Settings(), Words());
    // The grid is sized for one row per day plus the title row, and rows past its end are dropped
    // below.
    SetUp(1, 1, kColumns, summary.CountDays() + 1);
    summary.Build();
    rowOfDay_.clear();
    bool referenced = false;
    int next = 0;
    for (const SummaryRow& row : summary.rows) {
        if (next >= Store().RowCount()) break;
        for (int c = 0; c < kColumns; ++c) Store().SetText(next, c, row.texts[size_t(c)]);
        if (!row.day.header) {
            // The reference is the day start of the first non-header row. Header rows get no day
            // mapping.
            if (!referenced) days_.SetReference(row.day.dayStart), referenced = true;
            // If two rows share a day number, the later row wins.
            rowOfDay_[days_.DayOf(row.day.dayStart)] = next;
        }
        ++next;
    }
    GridCell& title = Store().Cell(0, 0);
    title.text = SeriesTitle(slot, *series);
    title.image = window.SlotIcon(slot);
}

std::vector<int> CDataSummaryTable::ColumnWidths(TableLayout layout) const
{
    return SummaryColumnWidths(layout, BaseWidth());
}

int CDataSummaryTable::RowOfTime(int32_t t) const
{
    if (rowOfDay_.empty()) return 0;
    const int day = days_.DayOf(t);
    // Times before the first mapped day give the first row; otherwise the row of the greatest
    // mapped day not after it is used. With days {0→1, 2→3}, day 1 gives row 1.
    if (day <= rowOfDay_.begin()->first) return rowOfDay_.begin()->second;
    auto it = rowOfDay_.upper_bound(day);
    return std::prev(it)->second;
}

void CDataSummaryTable::OnCursorSample(int32_t t)
{
    ShowStatusTime(t);
    const int row = RowOfTime(t);
    // A result of 0, from an empty map, leaves the focus where it was.
    if (row > 0) Store().SetFocusCell(row, 0);
}

void CAllDataSummaryTable::Build()
{
    ITableGraphWindow& window = Window();
    // An active series is required even though every shown slot is listed.
    if (window.ActiveSlot() < 0 || !window.SlotSeries(window.ActiveSlot())) return;
    slots_.clear();
    std::vector<CollectedSummary> summaries;
    for (int s = 0; s < window.SlotCount(); ++s) {
        const CGraphSeries* series = window.SlotSeries(s);
        if (!series || window.SlotMasked(s)) continue;
        if (s == window.ActiveSlot()) activePosition_ = int(slots_.size());
        slots_.push_back(s);
        // Each summary is built at once, so all rows exist before the earliest day start is
        // searched for.
        summaries.emplace_back(window, *series, s, 0, 0, true, Settings(), Words());
        summaries.back().Build();
    }
    int32_t earliest = INT32_MAX;
    for (const auto& summary : summaries)
        for (const SummaryRow& row : summary.rows)
            if (!row.day.header) earliest = std::min(earliest, row.day.dayStart);
    // Using the earliest day start of all series makes every day number 0 or more; with no day
    // rows the reference is 0.
    days_.SetReference(earliest == INT32_MAX ? 0 : earliest);
    firstDay_ = 0;
    int lastDay = -1;
    for (const auto& summary : summaries)
        for (const SummaryRow& row : summary.rows)
            if (!row.day.header) lastDay = std::max(lastDay, days_.DayOf(row.day.dayStart));
    // Days 0 to 4 give a dayCount_ of 5. With no day rows it is 0, which leaves only the header
    // row.
    dayCount_ = lastDay + 1;
    const int n = int(slots_.size());
    SetUp(1, 1, kColumns, dayCount_ * n + 1);

    CTableStore& store = Store();
    std::vector<bool> written(size_t(store.RowCount()), false);
    for (int position = 0; position < n; ++position) {
        const int slot = slots_[size_t(position)];
        for (const SummaryRow& row : summaries[size_t(position)].rows) {
            if (row.day.header) {
                for (int c = 0; c < kColumns; ++c) {
                    const std::string& text = row.texts[size_t(c)];
                    // The figures' columns name what each kind of channel puts there.
                    std::string cell = store.Text(0, c);
                    // The first six header columns take the text of the latest series. Later
                    // columns join distinct texts with "|", so "kWh" then "l" gives "kWh|l".
                    if (c < 6 || cell.empty())
                        cell = text;
                    else if (!text.empty() && cell.find(text) == std::string::npos)
                        cell += "|" + text;
                    store.SetText(0, c, cell);
                }
                continue;
            }
            // With 3 shown series, day 2 at position 1 goes to row 8.
            const int r = 1 + days_.DayOf(row.day.dayStart) * n + position;
            if (r < 1 || r >= store.RowCount()) continue;
            for (int c = 1; c < kColumns; ++c) store.SetText(r, c, row.texts[size_t(c)]);
            GridCell& first = store.Cell(r, 0);
            // The first cell reads the slot number plus one, the row's own first text and the
            // channel category name.
            first.text = FormatText("%d - %s %s", {slot + 1, row.texts[0], window.SlotSeries(slot)->Channel().category.Name()});
            first.image = window.SlotIcon(slot);
            written[size_t(r)] = true;
        }
    }
    // Rows that no series filled for that day are shrunk to kEmptyRowHeight.
    for (int r = 1; r < store.RowCount(); ++r)
        if (!written[size_t(r)]) store.SetRowHeight(r, kEmptyRowHeight);
}

std::vector<int> CAllDataSummaryTable::ColumnWidths(TableLayout layout) const
{
    return SummaryColumnWidths(layout, BaseWidth());
}

int CAllDataSummaryTable::RowOfTime(int32_t t) const
{
    if (slots_.empty()) return 0;
    const int n = int(slots_.size());
    // The day is clamped into [0, dayCount_ - 1] and the row into [1, last row], so times outside
    // the data land on the first or last day's row of the active series.
    const int day = std::clamp(days_.DayOf(t), 0, std::max(dayCount_ - 1, 0));
    return std::clamp(1 + day * n + activePosition_, 1, std::max(Store().RowCount() - 1, 1));
}

void CAllDataSummaryTable::OnCursorSample(int32_t t)
{
    ShowStatusTime(t);
    const int row = RowOfTime(t);
    if (row > 0) Store().SetFocusCell(row, 0);
}
