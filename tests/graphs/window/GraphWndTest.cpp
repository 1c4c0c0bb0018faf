/*
 * Tests CGraphWnd's series bookkeeping and scheduling: slots and their growth, the active slot and
 * draw order, shared ownership of series, axis rescaling by category, tick steps through a
 * presentation, the legend, and when drawing happens. The window holds series in slots. AddSeries
 * puts each new slot at the front of Order() and makes it active, while removing or releasing a
 * slot moves the later entries forward. RescaleAxes derives padded axis ranges and the time
 * extent, and LayoutGraph derives ticks and the legend. Draws of the backing image are counted
 * with BackingDrawCount, and the tests wait on real paint events with QTest to check that each
 * change is drawn once, at the next paint.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QPainter>
#include <cmath>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/FontScaleReference.h"
#include "graphs/window/raster/Palette.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/raster/GraphFonts.h"

namespace {

// A time series of n samples from start, interval 900, values by index.
std::unique_ptr<CGraphSeries> MakeSeries(int n, float minimum, float maximum, int32_t start = 1735689600, int category = 1)
{
    // Values rise linearly from minimum at index 0 to maximum at index n - 1; for n = 10 from 0 to
    // 5 the step is 5/9. The max with 1 keeps n = 1 from dividing by zero and leaves that one
    // value at minimum.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = 900;
    v.start = start;
    v.end = start + 900 * n;
    v.values.resize(size_t(n));
    for (int i = 0; i < n; ++i) v.values[size_t(i)] = minimum + (maximum - minimum) * float(i) / float(std::max(n - 1, 1));
    v.minimum = minimum;
    v.maximum = maximum;
    // The category decides which series RescaleAxes puts on a shared range.
    v.categoryCode = category;
    return series;
}

class GraphWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
    }
};

}  // namespace

// A fresh window has 8 slots, all shown, an order list of eight -1 entries and no active slot.
TEST_F(GraphWndTest, NewWindowAndFirstSeries)
{
    CGraphWnd wnd;
    EXPECT_EQ(wnd.Plot().SlotCount(), 8);
    EXPECT_EQ(wnd.Plot().ShownCount(), 8);
    EXPECT_EQ(wnd.Plot().Order(), std::vector<int32_t>(8, -1));
    EXPECT_EQ(wnd.Plot().ActiveSlot(), -1);
    int slot = -1;
    EXPECT_EQ(wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot), 0);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(wnd.Plot().ActiveSlot(), 0);
    // use_count is 2: one reference held by the window and one held by the copy SharedSeries
    // returned.
    EXPECT_EQ(wnd.Plot().SharedSeries(0).use_count(), 2) << "held by the window (and by this copy) alone";
}

// The first window, at 800x600, sets the reference size; the second shares it at 400x300, while
// the third, alone, scales against its own first size.
TEST_F(GraphWndTest, WindowsSharingAReferenceScaleFontsAgainstTheFirstWindowsClientRectangle)
{
    CFontScaleReference reference;
    GraphWndSetup shared;
    shared.fontReference = &reference;
    CGraphWnd first(shared);
    first.resize(800, 600);
    first.show();
    CGraphWnd second(shared);
    CGraphWnd alone;
    for (CGraphWnd* wnd : {&second, &alone}) {
        wnd->resize(400, 300);
        wnd->show();
    }
    // Lets the show and resize events be delivered; the one-pixel resize after it makes each
    // window recompute its fonts at its current size.
    QCoreApplication::processEvents();
    for (CGraphWnd* wnd : {&first, &second, &alone}) wnd->resize(wnd->width(), wnd->height() + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(first.Fonts().CharHeight(), alone.Fonts().CharHeight()) << "each against its own first size";
    EXPECT_LT(second.Fonts().CharHeight(), alone.Fonts().CharHeight()) << "half the first window's size";
}

// AddSeries returns 0 for an ordinary add and 1 when the add fills the last free slot; the next
// add grows the window by 8 slots, and the new slots are shown and coloured.
TEST_F(GraphWndTest, SlotsGrowByEightAndReportFullness)
{
    CGraphWnd wnd;
    int slot = -1;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot), 0);
    EXPECT_EQ(wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot), 1) << "the eighth fills the window";
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot), 0);
    EXPECT_EQ(slot, 8);
    EXPECT_EQ(wnd.Plot().SlotCount(), 16);
    EXPECT_EQ(wnd.Plot().ShownCount(), 16);
    EXPECT_EQ(wnd.Plot().StyleOf(8).colour, 3);
    EXPECT_EQ(wnd.Plot().StyleOf(9).colour, 5);
    EXPECT_EQ(wnd.Plot().ActiveSlot(), 8);
}

// Slot 5 is in range but empty, while 8 and 9 lie past the 8 slots; each is refused with 1. A
// successful call returns 0 and moves the slot to the front of the order.
TEST_F(GraphWndTest, SetActiveSeriesRefusesNegativeEmptyAndOutOfRangeSlots)
{
    CGraphWnd wnd;
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    EXPECT_EQ(wnd.Plot().ActiveSlot(), 1);
    for (int refused : {-1, 5, 8, 9}) EXPECT_EQ(wnd.SetActiveSeries(refused), 1) << refused;
    EXPECT_EQ(wnd.SetActiveSeries(0), 0);
    EXPECT_EQ((std::vector<int32_t>(wnd.Plot().Order().begin(), wnd.Plot().Order().begin() + 3)),
              (std::vector<int32_t>{0, 1, -1}));
}

// Each add goes to the front, so four adds give 3, 2, 1, 0. MoveToFront(1) lifts 1 out and shifts
// 3 and 2 back one place; the last non-empty entry is then 0.
TEST_F(GraphWndTest, MoveToFrontShiftsTheEntriesBefore)
{
    CGraphWnd wnd;
    int slot = -1;
    for (int i = 0; i < 4; ++i) wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    EXPECT_EQ(std::vector<int32_t>(wnd.Plot().Order().begin(), wnd.Plot().Order().begin() + 4),
              (std::vector<int32_t>{3, 2, 1, 0}));
    wnd.Plot().MoveToFront(1);
    EXPECT_EQ(std::vector<int32_t>(wnd.Plot().Order().begin(), wnd.Plot().Order().begin() + 4),
              (std::vector<int32_t>{1, 3, 2, 0}));
    EXPECT_EQ(wnd.Plot().GetLastOrderedSlot(), 0);
}

// RemoveActiveSeries returns the removed slot and makes the next entry in the order active; an
// empty window gives -1.
TEST_F(GraphWndTest, RemovingSeries)
{
    CGraphWnd wnd;
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    EXPECT_EQ(wnd.RemoveActiveSeries(), 1);
    EXPECT_EQ(wnd.Plot().ActiveSlot(), 0);
    EXPECT_EQ(wnd.Plot().GetSeries(1), nullptr);
    EXPECT_EQ(wnd.RemoveActiveSeries(), 0);
    EXPECT_EQ(wnd.Plot().Order()[0], -1);
    EXPECT_EQ(wnd.RemoveActiveSeries(), -1) << "empty window";
}

// Each window that holds the series adds one reference, and destroying the window gives it back.
TEST_F(GraphWndTest, SharedSeriesLivesWhileAWindowHoldsIt)
{
    std::shared_ptr<CGraphSeries> shared = MakeSeries(10, 0, 5);
    int slot = -1;
    {
        CGraphWnd first;
        first.Slots().AddSeries(shared, slot);
        {
            CGraphWnd second;
            second.Slots().AddSeries(shared, slot);
            EXPECT_EQ(shared.use_count(), 3);
        }
        EXPECT_EQ(shared.use_count(), 2) << "the first window's and this one";
    }
    EXPECT_EQ(shared.use_count(), 1);
}

// A return of 1 means the mode was taken: on an empty window both modes are taken, xAxisTime last.
// With a series present, xAxisValue returns 0 and the mode stays xAxisTime.
TEST_F(GraphWndTest, XAxisModeIsRefusedWhileTheWindowHoldsASeries)
{
    CGraphWnd wnd;
    EXPECT_EQ(wnd.Slots().SetXAxisMode(xAxisXY), 1);
    EXPECT_EQ(wnd.Slots().SetXAxisMode(xAxisTime), 1);
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    EXPECT_EQ(wnd.Slots().SetXAxisMode(xAxisValue), 0);
    EXPECT_EQ(wnd.Plot().xAxisMode, xAxisTime);
}

// Slots 0 and 1 share category 2, so both axes span 10..50; padding by a tenth of the span, 4,
// gives 6..54. Slot 3's range 1..2 is widened by its upper limit line to 1..4 and padded by 0.3 to
// 4.3. The time extent starts one interval before the earliest start and ends at the latest end,
// start + 18000.
TEST_F(GraphWndTest, RescaleSharesRangesByCategoryAndPads)
{
    CGraphWnd wnd;
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(10, 10, 20, 1735689600, 2), slot);
    wnd.Slots().AddSeries(MakeSeries(10, 30, 50, 1735689600 + 9000, 2), slot);
    wnd.Slots().AddSeries(MakeSeries(10, 5, 5, 1735689600, 7), slot);
    std::shared_ptr<CGraphSeries> limited = MakeSeries(10, 1, 2, 1735689600, 9);
    limited->SetLimitLine(0, 4.0f, true, "");
    wnd.Slots().AddSeries(limited, slot);
    wnd.RescaleAxes();
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesAxis(0)->fullMinimum, 6);
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesAxis(1)->fullMaximum, 54);
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesAxis(2)->fullMinimum, 3.8f);
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesAxis(2)->fullMaximum, 6.2f);
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesAxis(3)->fullMaximum, 4.3f) << "the upper line is on";
    EXPECT_EQ(wnd.Plot().extent.fullStart, 1735689600 - 900);
    EXPECT_EQ(wnd.Plot().extent.fullEnd, 1735689600 + 9000 + 9000);
    EXPECT_EQ(wnd.Plot().extent.visibleStart, wnd.Plot().extent.fullStart);
    EXPECT_EQ(wnd.Plot().extent.visibleEnd, wnd.Plot().extent.fullEnd);
}

// Both series are in category 1, yet the expected 8.6 is 8 plus a tenth of the span 2..8, so the
// series with an infinite maximum is left out of the range entirely, its minimum of 0 included.
TEST_F(GraphWndTest, NonFiniteRangesStayOut)
{
    CGraphWnd wnd;
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(10, 2, 8), slot);
    std::shared_ptr<CGraphSeries> broken = MakeSeries(10, 0, 1);
    broken->Values().maximum = INFINITY;
    wnd.Slots().AddSeries(broken, slot);
    wnd.RescaleAxes();
    EXPECT_TRUE(std::isfinite(wnd.Plot().GetSeriesAxis(0)->fullMaximum));
    EXPECT_FLOAT_EQ(wnd.Plot().GetSeriesAxis(0)->fullMaximum, 8.6f);
}

namespace {

// Shows stored values as v x 1.8 + 32.
class ScaledPresentation : public ISeriesPresentation {
public:
    // Display values are stored values times 1.8 plus 32, and FromDisplayValue inverts that.
    float ToDisplayValue(float value, int) const override { return value * 1.8f + 32; }
    float FromDisplayValue(float value, int) const override { return (value - 32) / 1.8f; }
};

class ScaledWnd : public CGraphWnd {
    ScaledPresentation presentation_;

public:
    ScaledWnd() { SetSeriesPresentation(presentation_); }
};

}  // namespace

// Stored 0..5 is displayed as 32..41; a display step of 1 is 1/1.8 in stored units, and the first
// tick at stored 0 is the whole display value 32, so labels need no decimals.
TEST_F(GraphWndTest, TickStepsCrossUnitsByTheFactorAlone)
{
    ScaledWnd wnd;
    wnd.resize(1000, 600);
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(10, 0, 5), slot);
    wnd.RescaleAxes();
    SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(0);
    // The visible range is set by hand after RescaleAxes so padding does not shift it; LayoutGraph
    // then recomputes the ticks from it.
    axis.visibleMinimum = 0;
    axis.visibleMaximum = 5;
    wnd.LayoutGraph();
    EXPECT_NEAR(axis.tickStep, 1 / 1.8f, 1e-5) << "display step 1";
    EXPECT_NEAR(axis.firstTick, 0, 1e-5);
    EXPECT_EQ(wnd.Plot().GetSeriesValues(0)->secondValueFormat, "%.0f");
}

TEST_F(GraphWndTest, LegendTextLeavesOutTheNameOfAMaskedSeries)
{
    CGraphWnd wnd;
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = MakeSeries(10, 0, 5);
    series->Values().name = "Flow";
    wnd.Slots().AddSeries(series, slot);
    // The legend text puts four spaces before the name; a masked series keeps the spaces but loses
    // the name.
    EXPECT_EQ(wnd.Labels().LegendText(0), "    Flow");
    EXPECT_TRUE(wnd.Plot().SetSeriesMasked(0, true));
    // SetSeriesMasked returns true only when the masked state changes, so masking twice returns
    // false the second time.
    EXPECT_FALSE(wnd.Plot().SetSeriesMasked(0, true));
    EXPECT_EQ(wnd.Labels().LegendText(0), "    ");
}

// Draws into an outside image through the given painter; the page starts black, so any area the
// window fails to draw would stay black.
TEST_F(GraphWndTest, RepaintsThroughAGivenPainter)
{
    CGraphWnd wnd;
    wnd.resize(600, 400);
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(100, 0, 5), slot);
    wnd.RescaleAxes();
    wnd.LayoutGraph();
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        QPainter painter(&page);
        wnd.RepaintNow(&painter);
    }
    const GraphLayout& l = wnd.Plot().layout;
    // The legend box is two thirds of the character height on a side, and its centre lies one
    // character width plus half a side from the legend's left edge.
    const int side = 2 * wnd.Fonts().CharHeight() / 3;
    EXPECT_EQ(page.pixel(l.legend.left + wnd.Fonts().CharWidth() + side / 2, l.legend.top + wnd.Fonts().CharHeight() / 2), qRgb(0, 128, 128))
        << "the legend box in the slot colour";
    EXPECT_EQ(page.pixel(l.plot.left + 5, l.plot.top + 5), qRgb(255, 255, 255)) << "the plot background";
    EXPECT_EQ(page.pixel(l.yAxis.right, (l.plot.top + l.plot.bottom) / 2), qRgb(0, 0, 0)) << "the axis";
}

// Resizes draw nothing themselves: the first paint after a burst of them draws the whole
// window once at its final size, and that drawing is what shows.
TEST_F(GraphWndTest, OneResizeBurstDrawsOnce)
{
    CGraphWnd wnd;
    int slot = -1;
    wnd.Slots().AddSeries(MakeSeries(1000, 0, 5), slot);
    wnd.RescaleAxes();
    wnd.resize(500, 300);
    const int beforeShow = wnd.BackingDrawCount();
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    // Processes events until a paint has drawn the backing image.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wnd.BackingDrawCount() > beforeShow; }));
    EXPECT_EQ(wnd.BackingDrawCount(), beforeShow + 1) << "the first frame is drawn once";

    const int shown = wnd.BackingDrawCount();
    for (int width : {520, 560, 610, 640}) wnd.resize(width, 380);
    EXPECT_EQ(wnd.BackingDrawCount(), shown) << "a resize leaves the drawing to the paint";
    ASSERT_TRUE(QTest::qWaitFor([&] { return wnd.BackingDrawCount() > shown; }));
    // Flushes any further queued paints, so a second draw would show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.BackingDrawCount(), shown + 1);
    const GraphRect client = wnd.ClientRect();
    EXPECT_EQ(wnd.BackingImage().size(), QSize(client.Width(), client.Height()));

    // grab() paints the widget again; because the backing image is current, that paint must not
    // draw it anew.
    const QImage onScreen = wnd.grab().toImage();
    EXPECT_EQ(wnd.BackingDrawCount(), shown + 1) << "painting an up-to-date image draws nothing";
    const GraphLayout& l = wnd.Plot().layout;
    EXPECT_EQ(onScreen.pixel(l.yAxis.right, (l.plot.top + l.plot.bottom) / 2), qRgb(0, 0, 0)) << "the axis";
}

// A window shown in its parent but not yet painted leaves the drawing after a new series or a
// zoom to its first paint, and so does one whose parent was hidden again; once on screen,
// the changes before a paint are drawn by it, once.
TEST_F(GraphWndTest, AShownWindowDrawsItsChangesAtItsNextPaint)
{
    QWidget parent;
    parent.resize(500, 300);
    // The parent owns the window and deletes it along with itself.
    auto* wnd = new CGraphWnd(GraphWndSetup{}, &parent);
    wnd->resize(500, 300);
    wnd->show();
    int slot = -1;
    wnd->Slots().AddSeries(MakeSeries(1000, 0, 5), slot);
    wnd->RescaleAxes();
    // The window is shown, but its parent is not, so it is not on screen yet.
    EXPECT_EQ(wnd->BackingDrawCount(), 0) << "nothing is drawn before the window is on screen";

    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wnd->BackingDrawCount() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd->BackingDrawCount(), 1) << "the first paint draws the window once";
    wnd->RescaleAxes();
    wnd->Zoom().ZoomTo(wnd->Plot().extent.visibleStart, wnd->Plot().extent.visibleEnd - 9000, 0, 5);
    EXPECT_EQ(wnd->BackingDrawCount(), 1) << "on screen, changes wait for the paint";
    ASSERT_TRUE(QTest::qWaitFor([&] { return wnd->BackingDrawCount() > 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd->BackingDrawCount(), 2) << "which draws them once";

    parent.hide();
    // copy() keeps a separate snapshot, so the comparison at the end sees the image from before
    // the zoom.
    const QImage before = wnd->BackingImage().copy();
    const int32_t from = wnd->Plot().extent.visibleStart, to = wnd->Plot().extent.visibleEnd;
    wnd->Zoom().ZoomTo(from, from + (to - from) / 2, 0, 5);
    EXPECT_EQ(wnd->BackingDrawCount(), 2) << "a window hidden with its parent waits";
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wnd->BackingDrawCount() > 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd->BackingDrawCount(), 3);
    EXPECT_NE(wnd->BackingImage(), before) << "the paint shows the zoom";
}

// A released slot leaves the order list, the entries after it moving forward, and keeps no axis
// of its old series: the slot is free for the next series as if it had never held one.
TEST_F(GraphWndTest, ReleasingASlotTakesItOutOfTheOrderAndDropsItsAxis)
{
    // After three adds the order is 2, 1, 0. Releasing a slot removes its entry and moves the
    // later ones forward, while releasing the empty slot 5 leaves the order unchanged.
    const struct {
        const char* what;
        int released;
        std::vector<int32_t> order;
    } cases[] = {
        {"the active slot", 2, {1, 0, -1}},
        {"the second entry", 1, {2, 0, -1}},
        {"the last entry", 0, {2, 1, -1}},
        {"an empty slot", 5, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGraphWnd wnd;
        int slot = -1;
        for (int i = 0; i < 3; ++i) wnd.Slots().AddSeries(MakeSeries(10, 0, float(5 + i)), slot);
        // Sets the released slot's axis to manual scale (slot 0's in the empty-slot case) to check
        // that a later series does not inherit it.
        wnd.Plot().GetSeriesAxis(c.released == 5 ? 0 : c.released)->autoScale = 0;
        wnd.Plot().ReleaseSlot(c.released);
        EXPECT_EQ(std::vector<int32_t>(wnd.Plot().Order().begin(), wnd.Plot().Order().begin() + 3), c.order);
        EXPECT_EQ(wnd.Plot().GetSeries(c.released), nullptr);
        // The expected last ordered slot is the last non-empty entry among the first three.
        EXPECT_EQ(wnd.Plot().GetLastOrderedSlot(), c.order[c.order[2] == -1 ? 1 : 2]);
        if (c.released == 5) continue;
        wnd.Slots().AddSeries(MakeSeries(10, 0, 9), slot);
        ASSERT_EQ(slot, c.released) << "the freed slot is the first free one";
        EXPECT_EQ(wnd.Plot().GetSeriesAxis(slot)->autoScale, 1) << "a fresh axis, not the old series' manual scale";
        // No RescaleAxes has run, so the axis holds the new series' own maximum of 9, unpadded.
        EXPECT_EQ(wnd.Plot().GetSeriesAxis(slot)->fullMaximum, 9);
        EXPECT_EQ(wnd.Plot().ActiveSlot(), slot);
    }
}

// However many series a window shows (a merge of three, say), the legend has a row for each Y
// axis only: the active series and the second.
TEST_F(GraphWndTest, LegendListsOneEntryPerYAxis)
{
    // Expected rows are the smallest of the series count, the shown count and 2. Each series is
    // put in its own category, i + 1, so each would get its own axis.
    const struct {
        int series;
        int shown;
        int rows;
    } cases[] = {{1, 8, 1}, {2, 8, 2}, {3, 8, 2}, {3, 3, 2}, {3, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << " series, " << c.shown << " shown");
        CGraphWnd wnd;
        wnd.resize(600, 400);
        int slot = -1;
        for (int i = 0; i < c.series; ++i) wnd.Slots().AddSeries(MakeSeries(100, 0, 5, 1735689600, i + 1), slot);
        wnd.Slots().SetShownSeriesCount(c.shown);
        wnd.RescaleAxes();
        wnd.LayoutGraph();
        wnd.RepaintNow();
        const GraphLayout& l = wnd.Plot().layout;
        // Each legend row is one character height plus one pixel.
        const int rowHeight = wnd.Fonts().CharHeight() + 1;
        EXPECT_EQ(l.legend.bottom - l.legend.top, c.rows * rowHeight);
        // Each legend row shows its box in its slot's colour; nothing is drawn past the last.
        const QImage& image = wnd.BackingImage();
        const int side = 2 * wnd.Fonts().CharHeight() / 3;
        const int boxX = l.legend.left + wnd.Fonts().CharWidth() + side / 2;
        for (int row = 0; row < c.rows; ++row) {
            // Legend row r belongs to the slot at position r of the order list.
            const int entrySlot = wnd.Plot().Order()[size_t(row)];
            EXPECT_EQ(image.pixel(boxX, l.legend.top + row * rowHeight + wnd.Fonts().CharHeight() / 2),
                      GetPaletteRgb(wnd.Plot().StyleOf(entrySlot).colour))
                << "row " << row;
        }
        // The plot begins below the last legend row.
        EXPECT_GE(l.plot.top, l.legend.top + c.rows * rowHeight);
    }
}
