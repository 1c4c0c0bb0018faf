/*
 * Exercises CTableGridCtrl as a Qt table view over the CTableStore that a CTablePane fills. With
 * millions of rows the view asks its virtual cell callback only for cells on screen and still
 * scrolls to the last row. Edits and pastes reach the series only when TableSettings allow
 * editing, column widths cover their texts, and names cut short show whole in a tooltip. Each test
 * puts series made by MakeSeries into a FakeTableWindow, builds a pane over the grid and calls
 * Show before reading the store or the view. Store rows and columns include the fixed heading row
 * and column, which the Qt model leaves out, so store row r is model row r - 1.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "TableTestSupport.h"
#include "datastore/services/Prompts.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "support/QtApp.h"

namespace {

// Counts the cells the grid asks for and the highest row among them.
struct CallCounter {
    // Callback invocations since the last reset; the test sets it back to zero before scrolling so
    // each phase is counted on its own.
    int calls = 0;
    // Largest store row asked for so far; -1 until the first call.
    int highestRow = -1;

    // Replaces the store's virtual callback with one that counts and then forwards to the callback
    // in place when Wrap is called, so cell texts stay as they were. The lambda keeps this
    // counter's address, so the counter must be alive whenever the grid paints.
    void Wrap(CTableStore& store)
    {
        CTableStore::CellCallback inner = store.Callback();
        store.SetVirtual([this, inner](int row, int column, GridCell& cell) {
            ++calls;
            highestRow = std::max(highestRow, row);
            inner(row, column, cell);
        });
    }
};

// repaint paints at once, and processEvents then handles pending events such as those from show
// and resize, so positions, widths and callback counts are settled when the test reads them.
void Settle(QWidget& widget)
{
    widget.repaint();
    QApplication::processEvents();
}

}  // namespace

TEST(TableGridViewSlow, TabularDataAsksOnlyForTheCellsOnScreen)
{
    QApplication& app = TestApp();
    (void)app;
    // Ten million one-minute samples. Beside the graph each sample has its own store row below the
    // heading row, giving kSamples + 1 rows.
    constexpr int kSamples = 10000000;
    auto series = MakeSeries(std::vector<float>(kSamples, 1.5f), kMidnight + 60, 60, 1, "Long");
    FakeTableWindow window;
    window.Put(0, *series, "bar");
    CTableGridCtrl grid;
    const CWordTable words;
    StderrPrompts prompts;
    CTablePane pane(grid, window, words, prompts);
    pane.Show(tableTabularData, false, 0, 0);
    CallCounter counter;
    // Wrapped after Show so the counted callback forwards to the one in place for this mode.
    counter.Wrap(grid.Store());

    grid.resize(300, 240);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    Settle(grid);
    // Rows that fit the viewport at the header's row height, plus two for rows cut at the top and
    // the bottom.
    const int visibleRows = grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize() + 2;
    const int columns = grid.Store().ColumnCount();
    EXPECT_GT(counter.calls, 0);
    // Allows every visible row, the heading row included, in every column, to be asked up to three
    // times; a view that walked all ten million rows would exceed this many times over.
    EXPECT_LE(counter.calls, 3 * (visibleRows + 1) * columns);
    // Store rows count the heading row, so with the view at the top no store row beyond
    // visibleRows may be asked for.
    EXPECT_LT(counter.highestRow, visibleRows + 1);

    counter.calls = 0;
    grid.scrollToBottom();
    Settle(grid);
    EXPECT_GT(counter.calls, 0);
    EXPECT_LE(counter.calls, 3 * (visibleRows + 1) * columns);
    // After scrolling, the last sample is store row kSamples (the heading row plus kSamples data
    // rows), so the callback must have been asked for it.
    EXPECT_EQ(counter.highestRow, kSamples);
    // The row under the viewport's bottom pixel must be the model's last row, which shows the view
    // scrolled all the way down.
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), grid.model()->rowCount() - 1);
}

TEST(TableGridViewSlow, SeventyFiveMillionRowsReachTheirLastRow)
{
    TestApp();
    // At the store's 30-pixel row height, 75,000,000 rows would need 2,250,000,000 pixels, more
    // than the 2^31 - 1 that Qt's int header positions can hold.
    constexpr int kRows = 75000000;
    CTableGridCtrl grid;
    CTableStore& store = grid.Store();
    store.SetFixedRowCount(1);
    store.SetFixedColumnCount(1);
    store.SetColumnCount(2);
    // One extra row for the fixed heading row, so the model has exactly kRows rows.
    store.SetRowCount(kRows + 1);
    store.SetDefaultRowHeight(30);
    // Each cell shows its own store row number, which lets the last check see which row was
    // reached.
    store.SetVirtual([](int row, int column, GridCell& cell) { cell.text = std::to_string(row); });
    store.SetCallbacksReady(true);
    grid.Refresh();
    // The view's section size must be smaller than the store's 30: at 28 pixels the total is
    // 2,100,000,000 and passes, while 29 gives 2,175,000,000 and fails.
    EXPECT_LT(int64_t(grid.verticalHeader()->defaultSectionSize()) * kRows, int64_t(1) << 31);

    grid.resize(200, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.scrollToBottom();
    Settle(grid);
    // Even with the reduced row height, scrolling must reach model row kRows - 1, the last one.
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), kRows - 1);
    // Model row kRows - 1, column 0 is store row kRows, column 1, past the fixed row and column,
    // so its text is "75000000".
    EXPECT_EQ(grid.model()->data(grid.model()->index(kRows - 1, 0)).toString().toStdString(), std::to_string(kRows));
}

TEST(TableGridView, EditsAndPastesReachTheTableOnlyWhenEditingIsAllowed)
{
    TestApp();
    EnglishWords words;
    StderrPrompts prompts;
    auto series = MakeSeries({1, 2, 3, 4}, kMidnight + 900, 900, 1, "A");
    FakeTableWindow window;
    window.Put(0, *series, "bar");
    CTableGridCtrl grid;
    CTablePane pane(grid, window, words, prompts);
    int headerClicks = 0, clickedRow = -1;
    grid.SetRowHeaderHook([&](int row, int column) {
        ++headerClicks;
        clickedRow = row;
    });

    // Default settings leave editing off: the cell is not editable, setData is refused and Paste
    // changes nothing, so the first value stays 1.
    pane.Show(tableTabularData, false, 0, 0);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(0, 0), "9", Qt::EditRole));
    grid.Paste("9\n9");
    EXPECT_FLOAT_EQ(series->Values().values[0], 1.0f);

    TableSettings edit;
    edit.editData = true;
    // Show follows SetSettings so the table is built again with editing on.
    pane.SetSettings(edit);
    pane.Show(tableTabularData, false, 0, 0);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    // Model row 1 is the second sample (store row 2, after the heading row), so the edit lands in
    // values[1] and the cell reads back the new text.
    EXPECT_TRUE(grid.model()->setData(grid.model()->index(1, 0), "7.5", Qt::EditRole));
    EXPECT_FLOAT_EQ(series->Values().values[1], 7.5f);
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)).toString(), "7.5");
    // The one edit raises the fake window's y-zoom counter to one.
    EXPECT_EQ(window.yZooms, 1);

    grid.setCurrentIndex(grid.model()->index(2, 0));
    grid.selectionModel()->select(grid.model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    // Pasting starts at the selected model row 2 and writes one line per row, so 5 and 6 land in
    // values[2] and values[3]; the CRLF endings and the final line break add no further value.
    grid.Paste("5\r\n6\r\n");
    EXPECT_FLOAT_EQ(series->Values().values[2], 5.0f);
    EXPECT_FLOAT_EQ(series->Values().values[3], 6.0f);

    pane.Show(tableTabularAllData, false, 0, 0);
    // The all-data mode stays read-only even with editData set.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);

    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* rows = grid.verticalHeader();
    // Clicks the middle of model row 2's section in the vertical header.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(20, rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2));

    EXPECT_EQ(headerClicks, 1);
    // The hook receives the store row, one more than the model row because of the heading row.
    EXPECT_EQ(clickedRow, 3);
}

// Every text of every table mode, below and beside the graph, shows whole: a column is at
// least as wide as its widest text in the font it is shown in.
TEST(TableGridView, ColumnsAreAsWideAsTheirTexts)
{
    TestApp();
    EnglishWords words;
    StderrPrompts prompts;
    std::vector<float> flow;
    // 400 values from 1234.5 upward, so value texts run to several digits.
    for (int i = 0; i < 400; ++i) flow.push_back(1234.5f + float(i));
    // A long series name makes the name cells and headings the widest texts.
    auto series = MakeSeries(flow, kMidnight + 900, 900, 2, "1001001 : Hill Reservoir Outlet : Channel 2");
    FakeTableWindow window;
    window.Put(0, *series, "l/s");
    CTableGridCtrl grid;
    CTablePane pane(grid, window, words, prompts);
    grid.resize(600, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Fixed cells are measured in the header font and all others in the grid's body font, matching
    // the fonts they are drawn in.
    const QFontMetrics body(grid.font()), header(grid.horizontalHeader()->font());
    for (TableMode mode : {tableCursorValues, tableTabularData, tableTabularAllData, tableDataSummary,
                           tableAllDataSummary, tableStatistics}) {
        for (bool below : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (below ? " below" : " beside"));
            pane.Show(mode, below, kMidnight + 900, kMidnight + kDay);
            // A cursor sample after Show, so the modes that follow the cursor have their texts
            // filled too.
            pane.OnCursorSample(kMidnight + 3 * 900);
            Settle(grid);
            const CTableStore& store = grid.Store();
            // With a fixed column, store column 0 is drawn as the vertical header and store column
            // k as view column k - 1.
            const int offset = store.FixedColumnCount() > 0 ? 1 : 0;
            // Only the first 40 rows are checked, which covers heading and summary rows without
            // walking all 400 samples.
            for (int row = 0; row < std::min(store.RowCount(), 40); ++row)
                for (int column = 0; column < store.ColumnCount(); ++column) {
                    const bool fixed = row < store.FixedRowCount() || column < store.FixedColumnCount();
                    const GridCell cell = store.CellAt(row, column);
                    const int text = (fixed ? header : body).horizontalAdvance(QString::fromStdString(cell.text));
                    const int shown = column < offset ? grid.verticalHeader()->width()
                                                      : grid.columnWidth(column - offset);
                    // A cell with an image needs 16 more pixels, the width of its icon.
                    EXPECT_GE(shown, text + (cell.image >= 0 ? 16 : 0)) << row << "," << column << " " << cell.text;
                }
        }
    }
}

// Beside the graph the pane is narrow: the fixed first column takes no more than leaves the
// first value column the room of its texts, so the values stay in view; given room, it shows
// its texts whole.
TEST(TableGridView, TheFixedColumnLeavesTheFirstValueColumnsTextsInViewAndGrowsWithThePane)
{
    TestApp();
    EnglishWords words;
    StderrPrompts prompts;
    std::vector<float> flow(400, 12.5f);
    auto series = MakeSeries(flow, kMidnight + 900, 900, 2, "1001001 : Hill Reservoir Outlet : Channel 2");
    FakeTableWindow window;
    window.Put(0, *series, "l/s");
    CTableGridCtrl grid;
    CTablePane pane(grid, window, words, prompts);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QFontMetrics header(grid.horizontalHeader()->font());
    for (TableMode mode : {tableCursorValues, tableTabularData, tableTabularAllData, tableDataSummary}) {
        for (int paneWidth : {200, 320, 900}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", pane " << paneWidth);
            grid.resize(paneWidth, 300);
            pane.Show(mode, false, kMidnight + 900, kMidnight + kDay);
            pane.OnCursorSample(kMidnight + 3 * 900);
            Settle(grid);
            const CTableStore& store = grid.Store();
            const int fixed = grid.verticalHeader()->width();
            // The pane's whole width: the fixed column plus the viewport that shows the value
            // columns.
            const int room = fixed + grid.viewport()->width();
            // The fixed column never gets narrower than the width the store asks for.
            EXPECT_GE(fixed, store.ColumnWidth(0));
            int texts = 0;  // the first value column's texts
            for (int row = 0; row < std::min(store.RowCount(), 40); ++row) {
                const QFontMetrics metrics(row < store.FixedRowCount() ? grid.horizontalHeader()->font() : grid.font());
                // The first value column's widest text, in the header font on fixed rows and the
                // body font elsewhere, plus 16 pixels for an image.
                texts = std::max(texts, metrics.horizontalAdvance(QString::fromStdString(store.CellAt(row, 1).text)) +
                                            (store.CellAt(row, 1).image >= 0 ? 16 : 0));
            }
            // Either the fixed column and these texts fit in the pane, or the fixed column is no
            // wider than the store's width. For example, with about 200 pixels of room and texts
            // 120 wide, a fixed column wider than the store's width may reach at most 80 pixels.
            EXPECT_LE(fixed + texts, std::max(room, store.ColumnWidth(0) + texts));
            int widest = 0;
            for (int row = 0; row < std::min(store.RowCount(), 40); ++row)
                widest = std::max(widest, header.horizontalAdvance(QString::fromStdString(store.CellAt(row, 0).text)) +
                                              (store.CellAt(row, 0).image >= 0 ? 16 : 0));
            if (paneWidth == 900) {
                // Given 900 pixels, the fixed column grows to show its widest name whole.
                EXPECT_GE(fixed, widest);
            }
        }
    }
}

// A name that its column cuts short ends in an ellipsis; resting the mouse on it shows the whole
// name in a tip, as it does on the corner's heading. A name shown whole shows no tip.
TEST(TableGridView, ANameCutShortShowsWholeInATip)
{
    TestApp();
    EnglishWords words;
    StderrPrompts prompts;
    const std::string name = "1001001 : Hill Reservoir Outlet : Channel 2";
    auto series = MakeSeries(std::vector<float>(40, 12.5f), kMidnight + 900, 900, 2, name);
    FakeTableWindow window;
    window.Put(0, *series, "l/s");
    CTableGridCtrl grid;
    CTablePane pane(grid, window, words, prompts);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    struct Case {
        TableMode mode;
        int paneWidth;
        bool corner;  // else the first name of the fixed column
        // Whether the name is expected to be cut short at this pane width.
        bool cut;
    };
    // The tips that stay hidden come first: a hidden tip lingers a moment before it goes.
    const Case cases[] = {
        {tableCursorValues, 900, false, false},
        {tableTabularData, 900, true, false},
        {tableCursorValues, 200, false, true},
        {tableTabularData, 200, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", pane " << c.paneWidth);
        grid.resize(c.paneWidth, 300);
        pane.Show(c.mode, false, kMidnight + 900, kMidnight + kDay);
        Settle(grid);
        // The corner is the grid's button child; findChild returns the first QAbstractButton it
        // finds.
        QWidget* over = c.corner ? grid.findChild<QAbstractButton*>() : grid.verticalHeader()->viewport();
        ASSERT_NE(over, nullptr);
        const QPoint at = c.corner ? over->rect().center()
                                   : QPoint(over->width() / 2, grid.verticalHeader()->sectionViewportPosition(0) + 4);
        // Sending a ToolTip help event directly brings up the tip without waiting for the mouse to
        // rest.
        QHelpEvent rest(QEvent::ToolTip, at, over->mapToGlobal(at));
        QApplication::sendEvent(over, &rest);
        // The corner text is store cell (0, 0); the first name of the fixed column is store row 1,
        // since row 0 is the heading.
        const std::string whole = grid.Store().CellAt(c.corner ? 0 : 1, 0).text;
        ASSERT_NE(whole.find(name), std::string::npos);
        if (c.cut) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text().toStdString(), whole);
        } else {
            EXPECT_FALSE(QToolTip::isVisible());
        }
        // When this variable names a folder, a picture of each case is saved there.
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            grid.grab().save(QString("%1/table-names-mode%2-%3.png").arg(shots).arg(int(c.mode)).arg(c.paneWidth));
    }
    // Hides the tip so it does not stay visible into later tests.
    QToolTip::hideText();
}
