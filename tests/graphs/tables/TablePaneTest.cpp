/*
 * Checks what CTablePane writes into the grid's CTableStore for each TableMode: shape and column
 * widths, cell texts, images and colours, where the focus goes on a cursor sample, and which row
 * RowOfTime gives for a time. The fixture owns a grid, a FakeTableWindow and a pane over them, and
 * routes the pane's status texts into a vector. Its Show helper shows the span from kFirst to
 * three quarter-hours later. Tests put series into window slots with Put, optionally change
 * TableSettings or the window, call Show and then read store cells, where row 0 and column 0 are
 * the fixed headings that the Qt model leaves out.
 */
#include "graphs/tables/TablePane.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "TableTestSupport.h"
#include "datastore/services/Prompts.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/PipeTestReport.h"
#include "graphs/tables/SummaryTables.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TabularAllDataTable.h"
#include "support/HandLaidChannel.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "graphs/window/interaction/GraphSlots.h"

namespace {

// A quarter-hour (900 s) after kMidnight, so the first sample does not fall on a day boundary.
constexpr int32_t kFirst = kMidnight + 900;

class TablePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every status text is kept in status; statusTimes records the times already written, and
        // panes that share one record write each time once.
        pane.SetStatusText([this](const std::string& text) { status.push_back(text); }, statusTimes);
    }

    CTableStore& Store() { return grid.Store(); }
    std::string Text(int row, int column) { return Store().Text(row, column); }
    void Show(TableMode mode, bool below) { pane.Show(mode, below, kFirst, kFirst + 3 * 900); }

    QApplication& app = TestApp();
    EnglishWords words;
    StderrPrompts prompts;
    FakeTableWindow window;
    CTableGridCtrl grid;
    CStatusTimes statusTimes;
    // A separate record, standing for another frame's status bar.
    CStatusTimes ownTimes;
    // Declared after the grid, window, words and prompts it refers to, because members are built
    // in declaration order.
    CTablePane pane{grid, window, words, prompts};
    std::vector<std::string> status;
};

}  // namespace

// With no series in any slot, every mode leaves no table and a two-by-two store with one fixed
// row, so the model has one row.
TEST_F(TablePaneTest, WithoutAnActiveSeriesTheGridStaysCleared)
{
    for (int mode = 0; mode < kTableModeCount; ++mode) {
        pane.Show(TableMode(mode), true, 0, 0);
        EXPECT_EQ(pane.Table(), nullptr);
        EXPECT_EQ(Store().RowCount(), 2);
        EXPECT_EQ(Store().ColumnCount(), 2);
        EXPECT_EQ(grid.model()->rowCount(), 1);
    }
}

TEST_F(TablePaneTest, ShapesAndLayoutsOfEveryMode)
{
    auto a = MakeSeries(Ramp(10), kFirst, 900, 1, "A");
    auto b = MakeSeries(Ramp(10), kFirst, 900, 1, "B");
    a->SetPipeTestReport(std::make_shared<PipeTestReport>(
        PipeTestReport{1, {{"Test", "Value", 0}, {"Drop", "0.1", 1}, {"Verdict", std::nullopt, 3}}}));
    window.Put(0, *a, "bar");
    window.Put(2, *b, "bar");
    // Expected widths are multiples of the default column width, and int() truncates them; if w
    // were 64, 2.5 * w would give 160 and 1.07 * w would give 68.
    const int w = Store().DefaultColumnWidth();
    // The expected store shape for a mode shown below or beside the graph; widths are in store
    // columns, the fixed column included.
    struct Case {
        TableMode mode;
        bool below;
        int columns, rows, fixedRows, fixedColumns;
        std::vector<int> widths;
    } cases[] = {
        {tableCursorValues, true, 3, 3, 1, 1, {4 * w, int(2.5 * w), 10 * w}},
        {tableCursorValues, false, 3, 3, 1, 1, {int(0.6 * w), int(1.4 * w), w}},
        {tableTabularData, true, 6, 4, 1, 1, {int(2.5 * w), w, w, w, w, 10 * w}},
        {tableTabularData, false, 2, 11, 1, 1, {int(1.07 * w), 2 * w}},
        {tableTabularAllData, true, 4, 11, 1, 1, {2 * w, int(1.5 * w), int(1.5 * w), 10 * w}},
        {tableTabularAllData, false, 3, 11, 1, 1, {w, w, w}},
        {tableDataSummary, false, 9, 2, 1, 1, std::vector<int>(9, int(1.3 * w))},
        {tableStatistics, true, 6, 7, 1, 1, {int(1.5 * 1.5 * w), int(1.5 * w), int(1.5 * w), int(1.5 * w), int(1.5 * w), int(20 * 1.5 * w)}},
        {tableStatisticsAll, false, 6, 14, 0, 1, std::vector<int>(6, int(1.5 * w))},
        {tableReport, true, 2, 3, 1, 1, {int(3.5 * w), 10 * w}},
        {tableReport, false, 2, 3, 1, 1, {w, w}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.below ? " below" : " beside"));
        Show(c.mode, c.below);
        ASSERT_NE(pane.Table(), nullptr);
        EXPECT_EQ(Store().ColumnCount(), c.columns);
        EXPECT_EQ(Store().RowCount(), c.rows);
        EXPECT_EQ(Store().FixedRowCount(), c.fixedRows);
        EXPECT_EQ(Store().FixedColumnCount(), c.fixedColumns);
        std::vector<int> widths;
        for (int k = 0; k < Store().ColumnCount(); ++k) widths.push_back(Store().ColumnWidth(k));
        EXPECT_EQ(widths, c.widths);
        // The model leaves out the fixed row when there is one, and the fixed column in every
        // case, hence one column fewer.
        EXPECT_EQ(grid.model()->rowCount(), c.rows - (c.fixedRows > 0 ? 1 : 0));
        EXPECT_EQ(grid.model()->columnCount(), c.columns - 1);
    }
    Show(tableTabularData, true);
    // The print layout gives other widths than the screen for the same mode.
    EXPECT_EQ(pane.ColumnWidths(TableLayout::print), (std::vector<int>{int(4.5 * w), int(2.5 * w), int(2.5 * w),
                                                                       int(2.5 * w), int(2.5 * w), w}));
}

TEST_F(TablePaneTest, TheFramesStatusBarTakesEachModesCursorTimeOnceFromAllItsWindows)
{
    auto a = MakeSeries({1, 2, 3}, kFirst, 900, 1, "A");
    window.Put(0, *a, "bar");
    CTableGridCtrl otherGrid;
    // This pane and the fixture's pane share statusTimes and the status vector, like two windows
    // of one frame; own has its own record and vector.
    CTablePane other{otherGrid, window, words, prompts};
    other.SetStatusText([this](const std::string& text) { status.push_back(text); }, statusTimes);
    CTableGridCtrl ownGrid;
    CTablePane own{ownGrid, window, words, prompts};
    std::vector<std::string> ownStatus;
    own.SetStatusText([&](const std::string& text) { ownStatus.push_back(text); }, ownTimes);
    for (CTablePane* each : {&pane, &other, &own}) each->Show(tableTabularData, true, kFirst, kFirst + 3 * 900);

    pane.OnCursorSample(kFirst + 900);
    other.OnCursorSample(kFirst + 900);
    // The second pane finds this time already written for this mode in the shared record, so it
    // writes nothing.
    EXPECT_EQ(status.size(), 1u) << "the other window of the frame wrote the same time";
    own.OnCursorSample(kFirst + 900);
    EXPECT_EQ(ownStatus.size(), 1u) << "another frame's status bar";
    // In another mode the same time counts as new, so the other pane writes again.
    other.Show(tableStatistics, true, kFirst, kFirst + 3 * 900);
    other.OnCursorSample(kFirst + 900);
    EXPECT_EQ(status.size(), 2u) << "each mode keeps its own time";
    // A new time from the first pane writes a third text.
    pane.OnCursorSample(kFirst + 1800);
    EXPECT_EQ(status.size(), 3u);
}

TEST_F(TablePaneTest, CursorValuesFollowTheCursor)
{
    auto a = MakeSeries({1, 2, 3}, kFirst, 900, 1, "A");
    a->Values().status = {0, 0x0003, 0x4004};
    // With a unit factor of 10, the value 1.0 shows as "10.0".
    a->Channel().unitFactor = 10.0f;
    window.Put(1, *a, "bar");
    Show(tableCursorValues, true);
    EXPECT_EQ(Text(0, 0), "Info");
    // Slot 1 shows as "2 - A", and the row's itemData keeps the slot number.
    EXPECT_EQ(Text(1, 0), "2 - A");
    EXPECT_EQ(Store().CellAt(1, 0).image, 86);
    EXPECT_EQ(Store().CellAt(1, 0).itemData, 1);
    EXPECT_EQ(Text(1, 2), "bar");

    pane.OnCursorSample(kFirst + 900);
    EXPECT_EQ(Text(0, 1), "00:30:00 27/09/1972 Wednesday");
    EXPECT_EQ(status, (std::vector<std::string>{"00:30:00 27/09/1972 Wednesday"}));
    // The same cursor time again writes no second status text.
    pane.OnCursorSample(kFirst + 900);
    EXPECT_EQ(status.size(), 1u);

    struct Case {
        const char* name;
        CursorValue value;
        bool hide;
        std::string text;
        int image;
        uint32_t colour;
    } cases[] = {
        {"plain", {1, 1.0f, true, 0}, false, "10.0", -1, kBlack},
        {"missing and bad", {1, 2.0f, true, 1}, false, "20.0", 141, kRed},
        {"hidden", {1, 2.0f, true, 1}, true, "...", 141, kRed},
        {"highlighted beyond a limit", {1, 3.0f, true, 2}, true, "30.0", 143, kBlack},
        {"no sample", {1, 3.0f, true, -1}, false, "...", -1, kBlack},
        {"invalid counts as flagged", {1, 3.0f, false, 0}, true, "...", -1, kBlack},
    };
    // Each case sets hideFlagged, shows the mode again and sends one CursorValue for slot 1, then
    // reads the value cell at store row 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableSettings settings;
        settings.hideFlagged = c.hide;
        pane.SetSettings(settings);
        Show(tableCursorValues, true);
        pane.OnCursorValues({c.value});
        const GridCell cell = Store().CellAt(1, 1);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.image, c.image);
        // A cell with no text colour counts as black here.
        EXPECT_EQ(cell.textColour.value_or(kBlack), c.colour);
    }
}

TEST_F(TablePaneTest, TabularDataBelowAndBeside)
{
    auto a = MakeSeries(Ramp(10), kFirst, 900, 1, "A");
    a->Channel().category.SetName("Pressure");
    a->Values().status.assign(10, 0);
    a->Values().status[5] = 0x0001;
    a->Values().InsertAnnotation({kFirst + 2 * 900, "valve shut"});
    window.Put(0, *a, "bar");
    TableSettings hidden;
    hidden.hideFlagged = true;
    // With hideFlagged set, flagged values show as "...".
    pane.SetSettings(hidden);

    Show(tableTabularData, true);
    // Below the graph each row starts an hour later, with its quarter-hours in columns 1 to 4: ten
    // samples take three rows under the heading.
    EXPECT_EQ(Store().RowCount(), 4);
    EXPECT_EQ(Text(0, 0), "1 - Pressure: A");
    EXPECT_EQ(Text(0, 1), "");
    EXPECT_EQ(Text(0, 2), "+ 00:15:00");
    EXPECT_EQ(Text(0, 5), "+ 01:00:00");
    EXPECT_EQ(Text(1, 0), "00:15:00 27/09/1972 (Wed)");
    EXPECT_EQ(Text(2, 0), "01:15:00 27/09/1972 (Wed)");
    // Store row 1, column 3 is sample 2, the one with the annotation.
    EXPECT_EQ(Text(1, 3), "2.0  (valve shut)");
    // Sample 5 is flagged and hidden, so it shows "..." with an image.
    EXPECT_EQ(Text(2, 2), "...");
    EXPECT_EQ(Store().CellAt(2, 2).image, 139);
    EXPECT_EQ(Text(3, 2), "9.0");
    EXPECT_EQ(Text(3, 3), "");
    EXPECT_EQ(Text(3, 5), "bar");

    pane.OnCursorSample(kFirst + 6 * 900);
    // Sample 6 falls in the second row at +30 minutes, store row 2, column 3, which is model row
    // 1.
    EXPECT_EQ(Store().FocusRow(), 2);
    EXPECT_EQ(Store().FocusColumn(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // A time past the end focuses the last sample, sample 9 at row 3, column 2; a time before the
    // start focuses the first cell.
    pane.OnCursorSample(kFirst + 40 * 900);
    EXPECT_EQ(Store().FocusRow(), 3);
    EXPECT_EQ(Store().FocusColumn(), 2);
    pane.OnCursorSample(kFirst - 900);
    EXPECT_EQ(Store().FocusRow(), 1);
    EXPECT_EQ(Store().FocusColumn(), 1);
    EXPECT_EQ(pane.RowOfTime(kFirst + 9 * 900), 3);
    // A time past the last sample gives row 0.
    EXPECT_EQ(pane.RowOfTime(kFirst + 11 * 900), 0);

    // With the window's date mode set to 2, row names drop the date.
    window.tableDateMode = 2;
    // Beside the graph each sample has its own row after the heading, so sample 4 is store row 5.
    Show(tableTabularData, false);
    EXPECT_EQ(Text(0, 1), "bar");
    EXPECT_EQ(Text(5, 0), "01:15:00 Wednesday");
    EXPECT_EQ(Text(5, 1), "4.0");
    EXPECT_EQ(pane.RowOfTime(kFirst + 4 * 900), 5);
}

TEST_F(TablePaneTest, RawCountsReplaceValuesWhereTheChannelKeepsThem)
{
    auto a = MakeSeries({1, 2}, kFirst, 900, 1, "A");
    a->Channel().rawI16 = {26, -2};
    window.Put(0, *a, "bar");
    struct Case {
        int mode;
        const char* first;
        const char* second;
        const char* units;
    } cases[] = {{1, "26", "-2", "Raw counts"}, {2, "1A", "FFFE", "Raw values"}};
    for (const Case& c : cases) {
        TableSettings settings;
        settings.rawValueMode = c.mode;
        pane.SetSettings(settings);
        Show(tableTabularData, false);
        EXPECT_EQ(Text(1, 1), c.first);
        EXPECT_EQ(Text(2, 1), c.second);
        EXPECT_EQ(Text(0, 1), c.units);
        Show(tableTabularAllData, false);
        // In the all-data mode the unit heading starts with the slot number.
        EXPECT_EQ(Text(0, 1), std::string("1 ") + c.units);
    }
    // With averaging on, the table shows values again instead of raw counts.
    a->Channel().averagingOn = 1;
    Show(tableTabularData, false);
    EXPECT_EQ(Text(1, 1), "1.0");
}

// Loading fills a missing or flagged sample with the next one; its raw count is still the one
// its file holds, marked as flagged.
TEST_F(TablePaneTest, RawCountsOfFilledSamplesAreTheFilesOwn)
{
    using namespace handlaid;
    struct Case {
        const char* what;
        uint8_t code;
        Bytes samples;
        std::vector<const char*> counts, hex;
    } cases[] = {
        {"16-bit", kCode16, I16s({10, 20, 30, -40, 50, 60}), {"10", "20", "30", "-40", "50", "60"},
         {"A", "14", "1E", "FFD8", "32", "3C"}},
        {"32-bit", kCode32, I32s({100000, 2, 3, -4, 5, 6}), {"100000", "2", "3", "-4", "5", "6"},
         {"186A0", "2", "3", "FFFFFFFC", "5", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        CGraphSeries series(seriesTime, SeriesSettings{});
        // 00:45 flagged bad, 01:00 missing.
        series.Channel().dataPath = WriteChannel(dir, c.code, c.samples, 6, I16s({0, 0, 2, 1, 0, 0}));
        ASSERT_EQ(series.LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
        ASSERT_EQ(series.Values().values[2], series.Values().values[4]) << "the flagged samples are drawn filled";
        // Empties the slots and the active slot left by the previous case before this series goes
        // into slot 0.
        window.seriesInSlots.assign(8, nullptr);
        window.activeSlot = -1;
        window.Put(0, series);
        for (int mode : {1, 2}) {
            TableSettings settings;
            settings.rawValueMode = mode;
            pane.SetSettings(settings);
            Show(tableTabularData, false);
            const std::vector<const char*>& expected = mode == 1 ? c.counts : c.hex;
            // All six counts show as the file holds them, including samples 2 and 3, whose values
            // were filled.
            for (int n = 0; n < 6; ++n) EXPECT_EQ(Text(n + 1, 1), expected[size_t(n)]) << "mode " << mode << " sample " << n;
            for (int n : {2, 3}) {
                const GridCell cell = Store().CellAt(n + 1, 1);
                // Both filled samples get red text and an image, each sample its own image.
                EXPECT_EQ(cell.image, n == 2 ? 140 : 139) << "sample " << n;
                EXPECT_EQ(cell.textColour, kRed) << "sample " << n;
            }
            Show(tableTabularAllData, false);
            // The all-data table shows the same counts at store rows 3 and 4.
            EXPECT_EQ(Text(3, 1), expected[2]);
            EXPECT_EQ(Text(4, 1), expected[3]);
        }
    }
}

TEST_F(TablePaneTest, TabularAllDataListsSeriesThatMeetTheActiveOne)
{
    auto active = MakeSeries(Ramp(4), kFirst, 900, 1, "Active");
    auto later = MakeSeries({7, 8, 9, 10, 11}, kFirst + 2 * 900, 900, 1, "Later");
    auto earlier = MakeSeries({5, 6}, kFirst - 900, 900, 1, "Earlier");
    auto otherInterval = MakeSeries(Ramp(4), kFirst, 300, 1, "Other");
    auto apart = MakeSeries(Ramp(4), kFirst + 10 * 900, 900, 1, "Apart");
    auto masked = MakeSeries(Ramp(4), kFirst, 900, 1, "Masked");
    // Slot 3 holds the active series; the others overlap it on the same 900-second interval, or
    // differ in interval, in position or by mask.
    window.Put(3, *active);
    window.Put(0, *later);
    window.Put(1, *earlier);
    window.Put(2, *otherInterval);
    window.Put(4, *apart);
    window.Put(5, *masked);
    window.masked[5] = true;
    Show(tableTabularAllData, true);
    auto* table = dynamic_cast<CTabularAllDataTable*>(pane.Table());
    ASSERT_NE(table, nullptr);
    // The active slot comes first, then Later and Earlier; the 300-second series, the one starting
    // after the active one ends, and the masked one are left out.
    EXPECT_EQ(table->ListedSlots(), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(Store().ColumnCount(), 5);
    // Rows follow the active series: the heading plus its four samples.
    EXPECT_EQ(Store().RowCount(), 5);
    EXPECT_EQ(Text(0, 2), "1 - : Later");
    EXPECT_EQ(Text(1, 0), "00:15:00 27/09/1972");
    // Earlier's second sample falls on kFirst and Later's first on kFirst + 2 * 900; samples
    // outside the active span get no row.
    const std::vector<std::vector<std::string>> rows = {
        {"0.0", "", "6.0"}, {"1.0", "", ""}, {"2.0", "7.0", ""}, {"3.0", "8.0", ""}};
    for (int r = 1; r <= 4; ++r)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Text(r, k), rows[size_t(r - 1)][size_t(k - 1)]) << r << "," << k;
    // A time far past the end focuses the last row, in the active series' column.
    pane.OnCursorSample(kFirst + 99 * 900);
    EXPECT_EQ(Store().FocusRow(), 4);
    EXPECT_EQ(Store().FocusColumn(), 1);
}

TEST_F(TablePaneTest, SummariesFindTheDayOfATime)
{
    // Starting on a day boundary: the span begins at midnight, so no partial first day.
    auto a = MakeSeries(Ramp(4 * 96), kMidnight + 900, 900, 1, "A");
    window.Put(0, *a);
    Show(tableDataSummary, true);
    // Four days of quarter-hour samples give four day rows under the heading.
    EXPECT_EQ(Store().RowCount(), 5);
    EXPECT_EQ(Text(0, 0), "1 - : A");
    EXPECT_EQ(Text(0, 1), "Minimum");
    EXPECT_EQ(Text(3, 0), " 29/09/1972 (Fri)");
    // Two days and an hour past midnight lies in the third day, store row 3.
    pane.OnCursorSample(kMidnight + 2 * kDay + 3600);
    EXPECT_EQ(Store().FocusRow(), 3);
    // Times before the first day or long after the last fall on the first and last day rows.
    EXPECT_EQ(pane.RowOfTime(kMidnight - 3600), 1);
    EXPECT_EQ(pane.RowOfTime(kMidnight + 40 * kDay), 4);

    Show(tableAllDataSummary, true);
    EXPECT_EQ(Store().RowCount(), 5);
    pane.OnCursorSample(kMidnight + 2 * kDay + 7200);
    EXPECT_EQ(Store().FocusRow(), 3);
    EXPECT_EQ(Text(3, 0), "1 -  29/09/1972 (Fri) ");
}

TEST_F(TablePaneTest, AllDataSummaryInterleavesDayByDay)
{
    auto a = MakeSeries(Ramp(3 * 96), kMidnight + 900, 900, 9, "A");
    auto b = MakeSeries(Ramp(2 * 96), kMidnight + kDay + 900, 900, 2, "B");
    a->Channel().category.SetName("Rain");
    b->Channel().category.SetName("Flow");
    window.Put(0, *a);
    window.Put(1, *b);
    window.tableDateMode = 1;
    Show(tableAllDataSummary, true);
    // Days of A and B alternate; B has no first day, so an empty short row takes its place.
    ASSERT_EQ(Store().RowCount(), 7);
    const std::vector<std::string> firstColumn = {
        "1 -  27/09/1972 (Wed) Rain", "", "1 -  28/09/1972 (Thu) Rain", "2 -  28/09/1972 (Thu) Flow",
        "1 -  29/09/1972 (Fri) Rain", "2 -  29/09/1972 (Fri) Flow"};
    for (int r = 1; r < 7; ++r) EXPECT_EQ(Text(r, 0), firstColumn[size_t(r - 1)]) << r;
    EXPECT_EQ(Store().RowHeight(2), CAllDataSummaryTable::kEmptyRowHeight);
    EXPECT_EQ(Store().RowHeight(3), CTableStore::kDefaultRowHeight);
    EXPECT_EQ(Text(0, 6), "Sum|Total (Ml)");

    EXPECT_EQ(Store().CellAt(4, 0).image, 86);

    // Changing the active slot does not change RowOfTime until the next Show: before it, a time on
    // the second day gives A's row 3; after it, B's row 4.
    window.activeSlot = 1;
    EXPECT_EQ(pane.RowOfTime(kMidnight + kDay + 60), 3);
    Show(tableAllDataSummary, true);
    EXPECT_EQ(pane.RowOfTime(kMidnight + kDay + 60), 4);
    // A time a day before the span falls on row 2, the empty row in B's place on the first day.
    EXPECT_EQ(pane.RowOfTime(kMidnight - kDay), 2);
}

TEST_F(TablePaneTest, AllDataSummaryHeadingsKeepTheFlowsColumnsBesideAnotherChannel)
{
    auto flow = MakeSeries(Ramp(96), kMidnight + 900, 900, 2, "F");
    auto pressure = MakeSeries(Ramp(96), kMidnight + 900, 900, 1, "P");
    window.Put(0, *flow);
    window.Put(1, *pressure);
    Show(tableAllDataSummary, true);
    // With F in slot 0, "Total (Ml)" comes before "Sum" in this heading, and the night-flow and
    // per-count columns follow it.
    EXPECT_EQ(Text(0, 6), "Total (Ml)|Sum");
    EXPECT_EQ(Text(0, 7), "Night flow (l/h per count)");
    EXPECT_EQ(Text(0, 8), "Total per count (l/day)");
}

TEST_F(TablePaneTest, StatisticsFollowTheVisibleRange)
{
    auto a = MakeSeries({5, 3, 8, 3, 7}, kFirst, 900, 9, "A");
    auto b = MakeSeries({1, 1}, kFirst, 900, 1, "B");
    window.Put(0, *a, "mm");
    window.Put(1, *b, "bar");
    Show(tableStatistics, true);
    EXPECT_EQ(Text(0, 0), "1 - : A");
    EXPECT_EQ(Text(7, 0), "Sum");
    // The sum over the shown span, kFirst to kFirst + 3 * 900, is 5 + 3 + 8 + 3 = 19.
    EXPECT_EQ(Text(7, 1), "19.0");
    EXPECT_EQ(Store().RowCount(), 8);
    pane.OnVisibleRange(kFirst, kFirst + 4 * 900);
    // Widening the range to the fifth sample adds 7, giving 26, with no change in the row count.
    EXPECT_EQ(Text(7, 1), "26.0");
    EXPECT_EQ(Store().RowCount(), 8);

    Show(tableStatisticsAll, true);
    EXPECT_EQ(Text(0, 0), "1 - : A");
    EXPECT_TRUE(Store().CellAt(0, 3).fixedLook);
    EXPECT_EQ(Store().CellAt(8, 0).itemData, 1);
    EXPECT_EQ(Text(8, 0), "2 - : B");
    // B's rows start at store row 8, after A's eight, for fifteen rows in all; B's first row keeps
    // slot 1 in itemData.
    EXPECT_EQ(Store().RowCount(), 8 + 1 + 6);
    window.masked[1] = true;
    pane.OnVisibleRange(kFirst, kFirst + 900);
    // Masking slot 1 and a new visible range leave only A's eight rows.
    EXPECT_EQ(Store().RowCount(), 8);
}

TEST_F(TablePaneTest, ReportRowsTakeTheirStyleColours)
{
    auto a = MakeSeries({1}, kFirst);
    a->SetPipeTestReport(std::make_shared<PipeTestReport>(PipeTestReport{
        3, {{"Pipe test", std::nullopt, 0}, {"Reason", "late", 2}, {"Moments", "2", 0}, {"Drop", "0.1", 1}, {"Verdict", "fail", 3}}}));
    window.Put(0, *a);
    Show(tableReport, true);
    // The report's first field, 3 here, sets the fixed rows. Style 1 gives a green background, 2
    // yellow, 3 red with white text, and 0 none.
    EXPECT_EQ(Store().FixedRowCount(), 3);
    EXPECT_EQ(Store().RowCount(), 5);
    // A value of std::nullopt leaves the cell empty.
    EXPECT_EQ(Text(0, 1), "");
    EXPECT_EQ(Store().CellAt(1, 1).backColour, kYellow);
    EXPECT_EQ(Store().CellAt(3, 0).backColour, kGreen);
    EXPECT_EQ(Store().CellAt(4, 1).backColour, kRed);
    EXPECT_EQ(Store().CellAt(4, 1).textColour, kWhite);
    EXPECT_FALSE(Store().CellAt(2, 0).backColour.has_value());

    a->SetPipeTestReport(nullptr);
    Show(tableReport, true);
    // Without a report the table has no rows.
    EXPECT_EQ(Store().RowCount(), 0);
}

// The report's value column is wide; its heading (the verdict note) must show without
// scrolling in a pane narrower than the column.
TEST_F(TablePaneTest, TheReportHeadingShowsInANarrowPane)
{
    auto a = MakeSeries({1}, kFirst);
    a->SetPipeTestReport(std::make_shared<PipeTestReport>(
        PipeTestReport{1, {{"Pipe test", "The pipe holds its pressure", 0}, {"Drop", "0.1", 1}}}));
    window.Put(0, *a);
    Show(tableReport, true);
    grid.resize(500, 200);
    grid.show();
    QApplication::processEvents();
    QHeaderView& header = *grid.horizontalHeader();
    // The pane is 500 pixels wide, narrower than the value column.
    ASSERT_GT(header.sectionSize(0), 400) << "the value column is wider than the pane";
    const QImage image = header.grab().toImage();
    // Counting starts where the value column's section begins, or at 0 when it starts left of the
    // viewport, and ends at the viewport's right edge.
    const int from = std::max(0, header.sectionViewportPosition(0));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < std::min(image.width(), header.viewport()->width()); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) grid.grab().save(QString(shots) + "/report-heading.png");
    EXPECT_GT(dark, 20);
}

// In a value-X window (frequency and bands distributions) the first column names each sample's
// X value as the window writes it: a class value, or a band's limits, and no day name.
TEST_F(TablePaneTest, TabularDataOfAValueXWindowNamesValuesWithoutADay)
{
    const struct {
        const char* kind;
        float xMaximum;
        std::vector<std::pair<std::string, std::string>> labels;
        const char* first;
        const char* second;
    } cases[] = {
        {"frequency classes 10, 11, 12", 12, {}, "10.000000  ", "11.000000  "},
        {"bands", 3, {{"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}}, "< 10.0  ", "10.0 > 20.0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CPaneGraphWnd graph(nullptr, PaneSettings{});
        // X axis mode 2 makes the window a value-X window.
        graph.Slots().SetXAxisMode(2);
        auto series = MakeSeries({4, 7, 2}, 1, 1, 0, "Pressure");
        series->Values().start = 0;
        // With no labels, X runs from 10 to 12 and each row names its X value; with labels, a
        // band's two label texts are joined.
        series->Values().xMinimum = c.labels.empty() ? 10 : 0;
        series->Values().xMaximum = c.xMaximum;
        series->Values().pointLabels = c.labels;
        int slot = -1;
        graph.InstallSeries(std::move(series), slot);
        // A pane over the real graph window's table window, so row names come from how that window
        // writes X.
        CTablePane real(grid, graph.TableWindow(), words, prompts);
        real.Show(tableTabularData, true, 0, 3);
        EXPECT_EQ(Text(1, 0), c.first);
        // Beside the graph the first row name matches the one shown below it.
        real.Show(tableTabularData, false, 0, 3);
        EXPECT_EQ(Text(1, 0), c.first);
        EXPECT_EQ(Text(2, 0), c.second);
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
            grid.resize(300, 160);
            grid.show();
            QApplication::processEvents();
            grid.grab().save(QString(shots) + "/value-x-tabular-" + QString::number(c.xMaximum) + ".png");
        }
    }
}
