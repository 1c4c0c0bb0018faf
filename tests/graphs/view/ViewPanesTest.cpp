/*
 * Tests the layout pieces under the view. AnchorChildRect and CChildAnchor move a child rect when
 * its parent resizes, by one horizontal and one vertical mode. ComputePaneRects and GiveTableWay
 * split a client rect between graph and table and let the table give way when room runs short.
 * CTableLayoutCopy and TableTitleWord map each of the eight table modes to a layout byte and a
 * title word. CViewPanes and its CSplitterBar are driven with two plain widgets to check bar
 * placement, resizes and dragging.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QRubberBand>
#include <QtTest/QTest>

#include "datastore/settings/DisplaySettings.h"
#include "graphs/view/ChildAnchor.h"
#include "graphs/view/PaneLayout.h"
#include "graphs/view/SplitterBar.h"
#include "graphs/view/ViewPanes.h"
#include "support/QtApp.h"

namespace {

// One row of the table below: the two anchor modes and the rect the child should get.
struct AnchorCase {
    int horizontal;
    int vertical;
    GraphRect expected;
};

// A child at (100, 50)-(300, 150) of a 400 x 200 parent that grows to 800 x 300.
TEST(ChildAnchor, EveryModeMovesTheChildByItsRule)
{
    const GraphRect child{100, 50, 300, 150};
    // Traced for horizontal 0: 100 × 800/400 = 200 and 300 × 2 = 600. For vertical 3 the top stays
    // at 50 and the bottom keeps its 50-pixel distance to the edge, 300 - 50 = 250. Vertical 0 and
    // 5 keep the height and pin the bottom, unlike horizontal 0.
    const AnchorCase cases[] = {
        {0, 3, {200, 50, 600, 250}},  // proportional
        {1, 3, {100, 50, 600, 250}},  // left kept, right proportional
        {2, 3, {200, 50, 700, 250}},  // left proportional, right pinned to the edge
        {3, 3, {100, 50, 700, 250}},  // left kept, right pinned
        {4, 3, {100, 50, 300, 250}},  // both kept
        {5, 3, {500, 50, 700, 250}},  // width kept, right pinned
        {-1, 3, {500, 50, 700, 250}},
        {4, 4, {100, 50, 300, 150}},  // top and bottom kept
        {4, 0, {100, 150, 300, 250}}, // height kept, bottom pinned
        {4, 5, {100, 150, 300, 250}},
        {4, 1, {100, 50, 300, 225}},  // mirrors horizontal 1
        {4, 2, {100, 75, 300, 250}},  // mirrors horizontal 2
    };
    for (const AnchorCase& c : cases) {
        // The message names the modes of a failing case, since the loop gives no other trace.
        EXPECT_EQ(AnchorChildRect(child, 400, 200, 800, 300, c.horizontal, c.vertical), c.expected)
            << "modes " << c.horizontal << ", " << c.vertical;
    }
}

TEST(ChildAnchor, UnchangedSizeKeepsTheRecordedRectAndProportionsTruncate)
{
    const GraphRect child{7, 3, 31, 19};
    for (int mode = 0; mode < 6; ++mode) EXPECT_EQ(AnchorChildRect(child, 40, 20, 40, 20, mode, mode), child);
    // 31 * 41 / 40 = 31.775, 7 * 41 / 40 = 7.175
    EXPECT_EQ(AnchorChildRect(child, 40, 20, 41, 20, 0, 4), (GraphRect{7, 3, 31, 19}));
    // Proportional edges truncate. A parent one pixel wider moves nothing, and at 79, 7 × 79/40 =
    // 13.825 and 31 × 79/40 = 61.225 become 13 and 61.
    EXPECT_EQ(AnchorChildRect(child, 40, 20, 79, 20, 0, 4), (GraphRect{13, 3, 61, 19}));
    // A parent recorded with no size scales nothing.
    EXPECT_EQ(AnchorChildRect(child, 0, 0, 50, 30, 0, 1), (GraphRect{7, 3, 31, 19}));
}

TEST(ChildAnchor, ApplyMovesTheWidgetInItsParent)
{
    TestApp();
    QWidget parent;
    parent.resize(400, 200);
    QWidget child(&parent);
    child.setGeometry(100, 50, 200, 100);
    // The anchor records the child's rect and the parent's size here. Apply places the child from
    // that record, not from where it stands, as the move to 0, 0 followed by the restored geometry
    // shows.
    const CChildAnchor anchor(&child, &parent, 3, 3);
    parent.resize(500, 260);
    anchor.Apply(&child, &parent, 4, 2);
    EXPECT_EQ(child.geometry(), QRect(100, 50, 302, 164));
    child.move(0, 0);
    parent.resize(400, 200);
    anchor.Apply(&child, &parent, 0, 0);
    EXPECT_EQ(child.geometry(), QRect(100, 50, 200, 100));
}

TEST(PaneLayout, RectanglesOfTheTablePositions)
{
    const GraphRect client{0, 0, 600, 400};
    // Beside, the table takes 180 pixels at the right and starts 3 pixels above the top. Below,
    // the graph keeps h - h/3 (400 - 133 = 267), or for half h - h/2 (401 - 200 = 201), and the
    // table starts one row under it.
    const PaneRects beside = ComputePaneRects(client, false, false, 180);
    EXPECT_EQ(beside.graph, (GraphRect{0, 0, 420, 400}));
    EXPECT_EQ(beside.table, (GraphRect{420, -3, 600, 400}));
    const PaneRects twoThirds = ComputePaneRects(client, true, false, 180);
    EXPECT_EQ(twoThirds.graph, (GraphRect{0, 0, 600, 267}));
    EXPECT_EQ(twoThirds.table, (GraphRect{0, 268, 600, 400}));
    const PaneRects half = ComputePaneRects({0, 0, 600, 401}, true, true, 180);
    EXPECT_EQ(half.graph, (GraphRect{0, 0, 600, 201}));
    EXPECT_EQ(half.table, (GraphRect{0, 202, 600, 401}));
}

// A table beside the graph asks for 180 pixels, one below for 100: the graph keeps at least
// that much and the table takes the rest, or nothing when less than half of its room is left.
TEST(PaneLayout, ATableTooBigForTheViewGivesWayToTheGraph)
{
    const struct {
        bool below;
        GraphRect client;
        PaneRects anchored;
        PaneRects placed;
    } cases[] = {
        {false, {0, 0, 600, 400}, {{0, 0, 420, 400}, {420, -3, 600, 400}}, {{0, 0, 420, 400}, {420, -3, 600, 400}}},
        {false, {0, 0, 360, 400}, {{0, 0, 180, 400}, {180, -3, 360, 400}}, {{0, 0, 180, 400}, {180, -3, 360, 400}}},
        {false, {0, 0, 300, 400}, {{0, 0, 120, 400}, {120, -3, 300, 400}}, {{0, 0, 180, 400}, {180, -3, 300, 400}}},
        {false, {0, 0, 260, 400}, {{0, 0, 80, 400}, {80, -3, 260, 400}}, {{0, 0, 260, 400}, {260, -3, 260, 400}}},
        {false, {0, 0, 140, 400}, {{0, 0, -40, 400}, {-40, -3, 140, 400}}, {{0, 0, 140, 400}, {140, -3, 140, 400}}},
        {true, {0, 0, 600, 300}, {{0, 0, 600, 200}, {0, 201, 600, 300}}, {{0, 0, 600, 200}, {0, 201, 600, 300}}},
        {true, {0, 0, 600, 160}, {{0, 0, 600, 60}, {0, 61, 600, 160}}, {{0, 0, 600, 100}, {0, 101, 600, 160}}},
        {true, {0, 0, 600, 120}, {{0, 0, 600, 20}, {0, 21, 600, 120}}, {{0, 0, 600, 120}, {0, 120, 600, 120}}},
    };
    // At 300 wide the anchored graph of 120 is under 180, so the graph gets 180 and the table the
    // 120 left, at least half of 180. At 260 only 80 would be left, under 90, so the graph takes
    // all and the table is empty at the right edge. Below at 120 the 19 rows left are under 50, so
    // the graph takes all.
    for (const auto& c : cases) {
        const PaneRects placed = GiveTableWay(c.anchored, c.client, c.below);
        EXPECT_EQ(placed.graph, c.placed.graph) << c.below << " " << c.client.Width() << "x" << c.client.Height();
        EXPECT_EQ(placed.table, c.placed.table) << c.below << " " << c.client.Width() << "x" << c.client.Height();
    }
}

TEST(PaneLayout, OneLayoutByteForEachModeAndTheStatisticsModesShareOne)
{
    DisplaySettings display;
    ResetDisplayDefaults(display);
    // The table-layout block starts at kTableLayout in the display bytes; the offsets used below
    // are into it.
    uint8_t* block = display.data() + DisplaySettings::kTableLayout;
    block[56] = 1;   // All Data Summary
    block[5] = 0;    // Report
    block[104] = 7;  // the 16-bit value after the bytes rides along
    CTableLayoutCopy copy(display);
    EXPECT_EQ(copy.Bytes()[104], 7);
    const bool expected[] = {true, true, false, false, true, false, false, false};
    // After the edits above, modes 0, 1 and 4 are beside; mode 4 reads byte 56, which was set to 1
    // here.
    for (int mode = 0; mode < 8; ++mode) EXPECT_EQ(copy.TableBeside(mode), expected[mode]) << mode;

    copy.SetTableBeside(5, true);
    // Modes 5 and 6 share byte 4, so setting one shows in the other.
    EXPECT_TRUE(copy.TableBeside(6));
    EXPECT_EQ(copy.Bytes()[4], 1);
    copy.SetTableBeside(4, false);
    EXPECT_EQ(copy.Bytes()[56], 0);
    // Never written back.
    EXPECT_EQ(block[4], 0);
    // A mode out of range reads as not beside, a set with mode -1 must not fail, and ByteOfMode
    // gives -1 for such a mode.
    EXPECT_FALSE(copy.TableBeside(8));
    copy.SetTableBeside(-1, true);
    EXPECT_EQ(CTableLayoutCopy::ByteOfMode(8), -1);
}

TEST(PaneLayout, TableTitles)
{
    const int words[] = {1235, 890, 1269, 863, 1407, 1060, 1444, 1281};
    // Each mode has its own title word; outside 0 to 7 the word is 0.
    for (int mode = 0; mode < 8; ++mode) EXPECT_EQ(TableTitleWord(mode), words[mode]);
    EXPECT_EQ(TableTitleWord(-1), 0);
    EXPECT_EQ(TableTitleWord(8), 0);
}

// A view of plain widgets standing in for the graph and the table pane.
class PanesInView : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(600, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // OnResize is called directly because a resize to the current size raises no resize event in
    // Qt, yet a layout from the anchors is still expected.
    void Resize(int width, int height)
    {
        view.resize(width, height);
        panes.OnResize();
    }

    // Declaration order builds the view before the graph and table it parents, and before the
    // panes that take references to all three; the view deletes its two children when it goes.
    QApplication& app = TestApp();
    QWidget view;
    QWidget* graph = new QWidget(&view);
    QWidget* table = new QWidget(&view);
    CViewPanes panes{view, *graph, *table};
};

TEST_F(PanesInView, BelowTheBarSitsOnTheGraphsEdgeAndAWindowTallerGrowsOnlyTheGraph)
{
    panes.Layout(true, false, 180);
    CSplitterBar* bar = panes.Splitter();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsHorizontal());
    const int t = bar->Thickness();
    // The bar is centred on the graph's edge at 267, the graph spans bar.y + 1 rows, and the table
    // starts on the bar's last row.
    EXPECT_EQ(bar->geometry(), QRect(0, 267 - t / 2, 600, t));
    EXPECT_EQ(graph->geometry(), QRect(0, 0, 600, bar->y() + 1));
    EXPECT_EQ(table->y(), bar->y() + t - 1);
    EXPECT_EQ(table->y() + table->height(), 400);
    // The bar may be dragged over the whole height, 0 to 400.
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 400);

    const QRect graphBefore = graph->geometry();
    const QRect tableBefore = table->geometry();
    // A taller window moves the table down and keeps its height, and the bar's centre follows: 267
    // + 100 = 367.
    Resize(600, 500);
    EXPECT_EQ(graph->height(), graphBefore.height() + 100);
    EXPECT_EQ(table->height(), tableBefore.height());
    EXPECT_EQ(table->y(), tableBefore.y() + 100);
    EXPECT_EQ(bar->y(), 367 - t / 2);
}

TEST_F(PanesInView, BesideAWiderWindowGrowsOnlyTheGraph)
{
    panes.Layout(false, false, 180);
    CSplitterBar* bar = panes.Splitter();
    EXPECT_FALSE(bar->IsHorizontal());
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 600);
    const int tableWidth = table->width();
    Resize(700, 400);
    EXPECT_EQ(graph->width(), bar->x() + 1);
    // 700 - 180 = 520. The table keeps its width at the right, and the bar is centred on the
    // graph's edge.
    EXPECT_EQ(bar->x(), 520 - bar->Thickness() / 2);
    EXPECT_EQ(table->width(), tableWidth);
    EXPECT_EQ(table->x() + table->width(), 700);
    EXPECT_EQ(table->y(), -3);
}

// Sends a mouse event straight to the widget with the given buttons held, so a move can be part of
// a drag; left is the changing button except on a move.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(PanesInView, ADragPastTheTopStopsAtTheLimitAndTheNextResizePutsThePanesBack)
{
    panes.Layout(true, false, 180);
    CSplitterBar* bar = panes.Splitter();
    const QRect graphAfterLayout = graph->geometry();
    const QRect tableAfterLayout = table->geometry();
    int moved = 0;
    QObject::connect(bar, &CSplitterBar::Moved, [&moved] { ++moved; });

    // A move to the middle shows the feedback rectangle there without moving the panes.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(300, 1));
    EXPECT_TRUE(bar->IsDragging());
    // The move point is mapped from view coordinates. The rubber band shows at y 150 across the
    // view, while the panes keep the layout's geometry until release.
    SendMouse(bar, QEvent::MouseMove, bar->mapFromParent(QPoint(300, 150)), Qt::LeftButton);
    const auto bands = view.findChildren<QRubberBand*>();
    ASSERT_EQ(bands.size(), 1);
    EXPECT_TRUE(bands[0]->isVisible());
    EXPECT_EQ(bands[0]->geometry(), QRect(0, 150, 600, bar->height()));
    EXPECT_EQ(graph->geometry(), graphAfterLayout);

    // A release 80 pixels above the view clamps the bar to y 0, the graph keeps one row, and Moved
    // fires once.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromParent(QPoint(300, -80)));
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_FALSE(bands[0]->isVisible());
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(bar->y(), 0);
    EXPECT_EQ(graph->height(), 1);
    EXPECT_EQ(table->y(), bar->height() - 1);
    EXPECT_EQ(table->y() + table->height(), 400);

    // Past the bottom the whole bar stays inside.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(300, 1));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromParent(QPoint(300, 900)));
    EXPECT_EQ(bar->y() + bar->height(), 400);

    // Even a size event that changes nothing lays the panes out from the anchors again.
    Resize(600, 400);
    EXPECT_EQ(graph->geometry(), graphAfterLayout);
    EXPECT_EQ(table->geometry(), tableAfterLayout);
}

TEST_F(PanesInView, AReleaseWithoutAPressDoesNothing)
{
    panes.Layout(true, false, 180);
    CSplitterBar* bar = panes.Splitter();
    const QRect before = bar->geometry();
    const QRect graphBefore = graph->geometry();
    int moved = 0;
    QObject::connect(bar, &CSplitterBar::Moved, [&moved] { ++moved; });
    // A move with the button held but no press on the bar starts no drag.
    SendMouse(bar, QEvent::MouseMove, QPoint(10, 1), Qt::LeftButton);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromParent(QPoint(300, 40)));
    EXPECT_EQ(bar->geometry(), before);
    EXPECT_EQ(graph->geometry(), graphBefore);
    EXPECT_EQ(moved, 0);
    // The view's one rubber band must stay hidden.
    EXPECT_FALSE(view.findChildren<QRubberBand*>()[0]->isVisible());
}

TEST_F(PanesInView, ANewLayoutReplacesTheBarAndItsCursorFollowsTheOrientation)
{
    panes.Layout(true, false, 180);
    EXPECT_EQ(panes.Splitter()->cursor().shape(), Qt::SplitVCursor);
    // The second Layout leaves one bar and one band among the view's children.
    panes.Layout(false, false, 180);
    EXPECT_EQ(panes.Splitter()->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(view.findChildren<CSplitterBar*>().size(), 1);
    EXPECT_EQ(view.findChildren<QRubberBand*>().size(), 1);
    // The bar is painted in the button-shadow colour.
    const QImage image = panes.Splitter()->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb(), panes.Splitter()->palette().color(QPalette::Dark).rgb());
}

}  // namespace
