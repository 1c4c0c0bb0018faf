// The table pane beside the graph of a window of the demo site: the cursor values and the times
// and values of the tabular data stand whole in their columns, and the fixed column and the
// first value column stand whole in the pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <cstdlib>

#include "datastore/words/CodePage.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/view/TarnelView.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/FrameViewShell.h"
#include "DemoFrameFixture.h"

namespace {

class TableBesideTheGraphTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }
    void SetUp() override
    {
        DemoFrameFixture::SetUp();
        frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    CTarnelView& View() const { return *dynamic_cast<CTarnelView*>(frame_->GetActiveChildView()); }
    void Shoot(const char* name) const
    {
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            frame_->grab().save(QString(shots) + "/" + name + ".png");
    }
    // The cursor over the middle of the graph, so that the table shows its time and values.
    void PointAtTheGraph() const
    {
        CPaneGraphWnd* graph = View().GraphWindow();
        QTest::mouseMove(graph, graph->rect().center() + QPoint(-7, 0));
        QTest::mouseMove(graph, graph->rect().center());
        Settle();
    }

    // The width a cell's text and picture take: the fixed row and column as headings, the
    // others as items.
    static int Needed(const CTableGridCtrl& grid, int row, int column)
    {
        const CTableStore& store = grid.Store();
        const QStyle* style = grid.style();
        const GridCell cell = store.CellAt(row, column);
        const bool heading = row < store.FixedRowCount() || column < store.FixedColumnCount();
        const int margins = heading ? 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grid)
                                    : 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        const int picture = cell.image < 0 ? 0 : grid.iconSize().isValid() ? grid.iconSize().width() + 4 : 20;
        const QString text = QString::fromStdString(ToUtf8(cell.text));
        return QFontMetrics(heading ? grid.horizontalHeader()->font() : grid.font()).horizontalAdvance(text) + margins +
               picture;
    }
    // Every cell of the rows checked stands whole in its column, and the fixed column and the
    // texts of the first value column stand whole in the pane beside the vertical scroll bar.
    // The series' names in the fixed column (with their pictures) are the exception: a pane
    // that keeps the graph at least half of the window may end them in an ellipsis.
    static void ExpectCellsWhole(const CTableGridCtrl& grid, const std::vector<int>& rows)
    {
        const CTableStore& store = grid.Store();
        const int pane = grid.contentsRect().width() - grid.verticalScrollBar()->sizeHint().width();
        for (int row : rows) {
            for (int column = 0; column < store.ColumnCount(); ++column) {
                if (column == 0 && store.CellAt(row, 0).image >= 0) continue;
                const int shown = column == 0 ? grid.verticalHeader()->width() : grid.columnWidth(column - 1);
                EXPECT_GE(shown, Needed(grid, row, column))
                    << "row " << row << " column " << column << " \"" << store.Text(row, column) << "\"";
            }
            EXPECT_LE(grid.verticalHeader()->width() + Needed(grid, row, 1), pane)
                << "row " << row << " in a pane of " << grid.width() << " pixels";
        }
    }
};

TEST_F(TableBesideTheGraphTest, CursorValuesStandWholeBesideTheGraph)
{
    CTarnelView& view = View();
    ASSERT_TRUE(view.HasActiveSeries());
    view.ShowCursorValuesTable(true);
    Settle();
    ASSERT_FALSE(view.TableBelow());
    const int graphWidth = view.GraphWindow()->width();
    PointAtTheGraph();
    EXPECT_EQ(view.GraphWindow()->width(), graphWidth) << "the first cursor time finds its room ready";
    const CTableGridCtrl& grid = *view.TableGrid();
    ASSERT_GE(grid.Store().RowCount(), 3);
    ASSERT_NE(grid.Store().Text(0, 1), "") << "the cursor time is shown";
    ASSERT_NE(grid.Store().Text(1, 1), "") << "the cursor value is shown";
    Shoot("cursor-values-beside");
    std::vector<int> rows;
    for (int row = 0; row < grid.Store().RowCount(); ++row) rows.push_back(row);
    ExpectCellsWhole(grid, rows);
}

TEST_F(TableBesideTheGraphTest, TabularTimesAndValuesStandWholeBesideTheGraph)
{
    CTarnelView& view = View();
    view.ShowTabularDataTable(true);
    Settle();
    ASSERT_FALSE(view.TableBelow());
    const CTableGridCtrl& grid = *view.TableGrid();
    const int rows = grid.Store().RowCount();
    ASSERT_GT(rows, 100);
    Shoot("tabular-data-beside");
    ExpectCellsWhole(grid, {0, 1, 2, 3, rows / 2, rows - 1});
}

}  // namespace

namespace {

// A window made larger gives the names of Cursor Values more of its room, up to a third of it,
// without a new table.
TEST_F(TableBesideTheGraphTest, ALargerWindowGivesTheNamesMoreRoom)
{
    CTarnelView& view = View();
    ASSERT_FALSE(view.TableBelow());
    const int names = view.TableGrid()->verticalHeader()->width();
    frame_->GetActiveChildFrame()->showMaximized();
    Settle();
    EXPECT_GT(view.TableGrid()->verticalHeader()->width(), names);
    EXPECT_LE(view.TableGrid()->width(), view.width() / 3 + 1);
    Shoot("cursor-values-beside-maximised");
}

}  // namespace
