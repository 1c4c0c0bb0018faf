/*
 * Checks zooming, scrolling, cursor read-out and graph-type commands of a graph window. Most tests
 * build a shown 1000 x 600 window with one series of quarter-hour samples, drive it with QTest
 * mouse events or direct calls on Zoom(), Interaction() and ScrollBars(), and compare the visible
 * extent and axis range with values worked out through the window's own mapping functions. Free
 * helpers such as AlignZoomRange, PeriodZoomRange and the scroll-bar arithmetic are checked
 * against fixed tables. ReadOutWnd records the cursor read-out callbacks, and PaintedRegion
 * gathers the areas paint events asked for, so tests can check what was drawn and how often.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <functional>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/ZoomMath.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/interaction/GraphScrollBars.h"

namespace {

constexpr int32_t kMarch1 = 1740787200;  // 2025-03-01 00:00
// Seconds in a day.
constexpr int32_t kDay = 86400;

// Samples follow a sine around 20 with amplitude 10, so they stay within the fixed minimum 10 and
// maximum 30 given to the axis.
std::unique_ptr<CGraphSeries> MakeSeries(int32_t start, int32_t interval, int count)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = count;
    v.interval = interval;
    v.start = start;
    v.end = start + interval * count;
    v.values.resize(size_t(count));
    for (int i = 0; i < count; ++i) v.values[size_t(i)] = float(20 + 10 * std::sin(i / 15.0));
    v.minimum = 10;
    v.maximum = 30;
    return series;
}

// Records the read-out hooks.
class ReadOutWnd : public CGraphWnd, public IGraphWndEvents {
public:
    // The window is handed itself as its events receiver, so its read-out hooks land in the two
    // vectors below, which start empty.
    explicit ReadOutWnd(const GraphWndSetup& setup) : CGraphWnd(setup) { SetEvents(this); }
    void OnCursorTime(int32_t time) override { times.push_back(time); }
    void OnCursorValue(int slot, float value, const std::string&, bool found, const SeriesValues*, int index) override
    {
        // Only found values are kept, with their sample index; the index is -1 when the value was
        // not taken from a sample.
        if (found) values.push_back({value, index});
    }
    std::vector<int32_t> times;
    std::vector<std::pair<float, int>> values;
};

class GraphWndZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
    }

    // Two weeks of quarter-hour samples from 1 March, shown at 1000 x 600.
    static std::unique_ptr<ReadOutWnd> ShowWindow(GraphWndSetup setup = {}, int32_t start = kMarch1 + 900,
                                                  int count = 14 * 96 + 48, int32_t interval = 900)
    {
        // The default count, 14 * 96 + 48, is 1392 samples, fourteen and a half days, starting one
        // interval after kMarch1.
        auto wnd = std::make_unique<ReadOutWnd>(setup);
        wnd->resize(1000, 600);
        wnd->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
        int slot = -1;
        wnd->Slots().AddSeries(MakeSeries(start, interval, count), slot);
        wnd->RescaleAxes();
        return wnd;
    }

    // Fractions of the plot's width and height from its top-left, truncated: 0.5 across a
    // 700-pixel plot gives left + 350.
    static QPoint PlotPoint(const CGraphWnd& wnd, double fx, double fy)
    {
        const GraphRect& p = wnd.Plot().layout.plot;
        return QPoint(p.left + int(fx * p.Width()), p.top + int(fy * p.Height()));
    }

    static void Drag(CGraphWnd& wnd, QPoint from, QPoint to)
    {
        QTest::mousePress(&wnd, Qt::LeftButton, {}, from);
        QTest::mouseMove(&wnd, to);
        QTest::mouseRelease(&wnd, Qt::LeftButton, {}, to);
    }
};

}  // namespace

TEST_F(GraphWndZoomTest, ZoomXYDragZoomsToItsCorners)
{
    auto wnd = ShowWindow();
    const QPoint a = PlotPoint(*wnd, 0.2, 0.3), b = PlotPoint(*wnd, 0.6, 0.7);
    const SeriesAxis axis = *wnd->Plot().GetSeriesAxis(-1);
    // Reference times and values come from the same mapping the drag will use, so the checks below
    // can be exact.
    const int32_t x1 = wnd->Plot().TimeAtX(a.x(), true), x2 = wnd->Plot().TimeAtX(b.x(), true);
    // ValueAtY gives a value above visibleMinimum, so adding it back gives the axis value; the
    // upper point gives the maximum because rows grow downward.
    const float yMax = wnd->Plot().ValueAtY(a.y(), -1) + axis.visibleMinimum;
    const float yMin = wnd->Plot().ValueAtY(b.y(), -1) + axis.visibleMinimum;
    ASSERT_TRUE(wnd->Interaction().OnZoomCommand(commandZoomXY));
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseZoomXYArmed);
    Drag(*wnd, a, b);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, x1);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, x2);
    EXPECT_NEAR(wnd->Plot().GetSeriesAxis(-1)->visibleMinimum, yMin, 1e-3);
    EXPECT_NEAR(wnd->Plot().GetSeriesAxis(-1)->visibleMaximum, yMax, 1e-3);
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseZoomXYArmed) << "zoom stays armed";
    wnd->Interaction().OnZoomCommand(commandZoomXY);
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseIdle) << "the same command again cancels";
}

TEST_F(GraphWndZoomTest, ClickWithoutMovementKeepsDraggingAndTheNextDragZooms)
{
    auto wnd = ShowWindow();
    wnd->Interaction().OnZoomCommand(commandZoomXY);
    const QPoint a = PlotPoint(*wnd, 0.3, 0.3);
    // A click with no movement leaves the zoom in its dragging mode anchored at the click; the
    // next press and release at b then zoom from a to b.
    QTest::mouseClick(wnd.get(), Qt::LeftButton, {}, a);
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseZoomXYDragging);
    const int32_t fullStart = wnd->Plot().extent.visibleStart;
    const QPoint b = PlotPoint(*wnd, 0.5, 0.6);
    const int32_t x1 = wnd->Plot().TimeAtX(a.x(), true), x2 = wnd->Plot().TimeAtX(b.x(), true);
    QTest::mousePress(wnd.get(), Qt::LeftButton, {}, b);
    QTest::mouseMove(wnd.get(), b);
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, {}, b);
    EXPECT_NE(wnd->Plot().extent.visibleStart, fullStart);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, x1);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, x2);
}

TEST_F(GraphWndZoomTest, RightClickMidDragRemovesTheBandAndReArmsTheZoom)
{
    GraphWndSetup setup;
    setup.cursorLine = false;
    auto wnd = ShowWindow(setup);
    wnd->RepaintNow();
    // A copy, so the reference does not follow later changes to the backing image.
    const QImage fresh = wnd->BackingImage().copy();
    wnd->Interaction().OnZoomCommand(commandZoomX);
    QTest::mousePress(wnd.get(), Qt::LeftButton, {}, PlotPoint(*wnd, 0.2, 0.5));
    QTest::mouseMove(wnd.get(), PlotPoint(*wnd, 0.7, 0.5));
    EXPECT_NE(wnd->BackingImage(), fresh) << "the band shows";
    // A right press while the band is being dragged drops it.
    QTest::mousePress(wnd.get(), Qt::RightButton, {}, PlotPoint(*wnd, 0.7, 0.5));
    EXPECT_EQ(wnd->BackingImage(), fresh);
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseZoomXArmed);
}

TEST_F(GraphWndZoomTest, ZoomOutStepsBackThenShowsAll)
{
    auto wnd = ShowWindow();
    const int32_t fullStart = wnd->Plot().extent.fullStart, fullEnd = wnd->Plot().extent.fullEnd;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    // Each step narrows the range by a day on each side; ranges holds the view before each zoom,
    // so the zoom-outs undo them in reverse.
    int32_t a = fullStart, b = fullEnd;
    for (int i = 0; i < 3; ++i) {
        ranges.push_back({wnd->Plot().extent.visibleStart, wnd->Plot().extent.visibleEnd});
        a += 86400;
        b -= 86400;
        wnd->Zoom().ZoomTo(a, b, 12, 28);
    }
    for (int i = 2; i >= 0; --i) {
        wnd->Zoom().ZoomOut();
        EXPECT_EQ(wnd->Plot().extent.visibleStart, ranges[size_t(i)].first);
        EXPECT_EQ(wnd->Plot().extent.visibleEnd, ranges[size_t(i)].second);
    }
    wnd->Zoom().ZoomTo(a, b, 12, 28);
    // Zooming out from the full view stays at the full view, in Y too.
    wnd->Zoom().ZoomFull();
    wnd->Zoom().ZoomOut();
    EXPECT_EQ(wnd->Plot().extent.visibleStart, fullStart);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, fullEnd);
    EXPECT_FLOAT_EQ(wnd->Plot().GetSeriesAxis(-1)->visibleMaximum, wnd->Plot().GetSeriesAxis(-1)->fullMaximum);
}

TEST_F(GraphWndZoomTest, ZoomUnderTwoIntervalsShowsTwoEndingAtTheDataEnd)
{
    auto wnd = ShowWindow();
    const SeriesValues& v = *wnd->Plot().GetSeriesValues(-1);
    // 200 seconds is under two 900-second intervals, so the view becomes 1800 seconds ending at
    // the data end; near the start the start is kept and the end becomes start + 1800.
    wnd->Zoom().ZoomTo(v.end - 300, v.end - 100, 10, 30);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, v.end);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, v.end - 1800);
    wnd->Zoom().ZoomTo(v.start + 100, v.start + 200, 10, 30);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, v.start + 100);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, v.start + 1900);
}

TEST_F(GraphWndZoomTest, AlignedZoomsTakeWholeSteps)
{
    struct Case {
        int32_t x1, x2, aligned1, aligned2;
    } cases[] = {
        {kMarch1 + 10 * 3600 + 1200, kMarch1 + 13 * 3600 + 1800, kMarch1 + 10 * 3600, kMarch1 + 14 * 3600},
        {kMarch1 + 3600, kMarch1 + 40 * kDay + 7200, kMarch1, kMarch1 + 41 * kDay},
        {kMarch1 + 7, kMarch1 + 10, kMarch1 + 7, kMarch1 + 10},
        {kMarch1 + 1000, kMarch1 + 1100, kMarch1 + 960, kMarch1 + 1140},
    };
    for (const Case& c : cases) {
        int32_t a = c.x1, b = c.x2;
        // The table rounds outward: hours to whole hours, a 40-day span to whole days, 100 seconds
        // to whole minutes (960 to 1140), while a 3-second span stays.
        AlignZoomRange(a, b, true);
        EXPECT_EQ(a, c.aligned1) << c.x1 << " .. " << c.x2;
        EXPECT_EQ(b, c.aligned2) << c.x1 << " .. " << c.x2;
    }
    GraphWndSetup setup;
    setup.alignZoom = true;
    auto wnd = ShowWindow(setup);
    wnd->Zoom().ZoomTo(kMarch1 + 10 * 3600 + 1200, kMarch1 + 13 * 3600 + 1800, 10, 30);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, kMarch1 + 10 * 3600);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, kMarch1 + 14 * 3600);
}

TEST_F(GraphWndZoomTest, PeriodZooms)
{
    const int32_t march15 = kMarch1 + 14 * kDay + 12 * 3600;
    const int32_t feb1 = kMarch1 - 28 * kDay;
    struct Case {
        int period;
        int32_t end, from, to;
    } cases[] = {
        {periodLastMonth, march15, feb1, kMarch1},
        {periodLastMonth, 1736942400 /* 2025-01-15 12:00 */, 1733011200 /* 2024-12-01 */, 1735689600},
        {periodLastDay, march15, kMarch1 + 13 * kDay, kMarch1 + 14 * kDay},
        {periodLast7Days, march15, kMarch1 + 7 * kDay, kMarch1 + 14 * kDay},
        {periodLast28Days, march15, kMarch1 + 14 * kDay - 28 * kDay, kMarch1 + 14 * kDay},
        // 15 March 2025 is a Saturday: the week before Sunday 9 March.
        {periodLastWeek, march15, kMarch1 + 8 * kDay - 7 * kDay, kMarch1 + 8 * kDay},
    };
    for (const Case& c : cases) {
        int32_t from, to;
        PeriodZoomRange(c.period, c.end, from, to);
        EXPECT_EQ(from, c.from) << c.period;
        EXPECT_EQ(to, c.to) << c.period;
    }
    // Data from 1 January to 15 March.
    auto wnd = ShowWindow({}, kMarch1 - 59 * kDay + 900, 73 * 96 + 47);
    ASSERT_EQ(wnd->Plot().extent.fullEnd, march15);
    wnd->Zoom().ShowLastMonth();
    EXPECT_EQ(wnd->Plot().extent.visibleStart, feb1);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, kMarch1);
}

TEST_F(GraphWndZoomTest, MovesReportTheTimeAndTheSampleOrTheValueUnderThePointer)
{
    auto wnd = ShowWindow();
    const QPoint p = PlotPoint(*wnd, 0.4, 0.25);
    QTest::mouseMove(wnd.get(), p);
    ASSERT_EQ(wnd->times.size(), 1u);
    const int32_t t = wnd->Plot().TimeAtX(p.x(), true);
    EXPECT_EQ(wnd->times[0], t);
    const SeriesValues& v = *wnd->Plot().GetSeriesValues(-1);
    ASSERT_EQ(wnd->values.size(), 1u);
    // The sample under the pointer is the whole number of intervals from the series start to the
    // reported time.
    const int index = int((t - v.start) / v.interval);
    EXPECT_EQ(wnd->values[0].second, index);
    EXPECT_EQ(wnd->values[0].first, v.values[size_t(index)]);

    // With snapping off, the read-out is the value under the pointer rather than a sample.
    wnd->Options().SetSnapToSamples(false, wnd->Plot().xAxisMode);
    wnd->values.clear();
    const QPoint q = PlotPoint(*wnd, 0.45, 0.25);
    QTest::mouseMove(wnd.get(), q);
    ASSERT_EQ(wnd->values.size(), 1u);
    EXPECT_EQ(wnd->values[0].second, -1);
    EXPECT_FLOAT_EQ(wnd->values[0].first, wnd->Plot().ValueAtY(q.y(), -1) + wnd->Plot().GetSeriesAxis(-1)->visibleMinimum);
}

TEST_F(GraphWndZoomTest, CursorLineIsOneDottedColumnAndOnlyWhenOn)
{
    for (bool on : {true, false}) {
        GraphWndSetup setup;
        setup.cursorLine = on;
        setup.snapToSamples = false;
        auto wnd = ShowWindow(setup);
        wnd->RepaintNow();
        const QImage fresh = wnd->BackingImage().copy();
        const QPoint p = PlotPoint(*wnd, 0.5, 0.5);
        QTest::mouseMove(wnd.get(), p);
        const QImage& image = wnd->BackingImage();
        const GraphRect& plot = wnd->Plot().layout.plot;
        // Every changed pixel must be in the pointer's column, within the plot rows and on a cell
        // where x + y is even, so about half the plot height changes.
        int changed = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != fresh.pixel(x, y)) {
                    EXPECT_EQ(x, p.x());
                    EXPECT_TRUE(y >= plot.top && y < plot.bottom);
                    EXPECT_EQ((x + y) % 2, 0) << "dotted";
                    ++changed;
                }
        EXPECT_NEAR(changed, on ? plot.Height() / 2 : 0, on ? 1 : 0) << on;
        // Erasing must restore the image exactly.
        wnd->EraseCursorLine();
        EXPECT_EQ(wnd->BackingImage(), fresh);
    }
}

TEST_F(GraphWndZoomTest, ScrollBarArithmetic)
{
    // Ten days of data, the first day shown, in steps of 10800 seconds; the page step is 86400 /
    // 10800 = 8.
    const HorizontalBar h = MakeHorizontalBar(0, 864000, 0, 86400, 10800);
    EXPECT_TRUE(h.bar.shown);
    EXPECT_EQ(h.bar.minimum, 4);
    EXPECT_EQ(h.bar.maximum, 79);
    EXPECT_EQ(h.bar.pageStep, 8);
    EXPECT_EQ(h.bar.value, 5);
    // One bar step past the starting value moves the start by one step, 10800; a value far past
    // the end is clamped so the last day still fits.
    EXPECT_EQ(HorizontalScrollStart(h, 6, 10800, 0, 864000, 86400), 10800);
    EXPECT_EQ(HorizontalScrollStart(h, 200, 10800, 0, 864000, 86400), 864000 - 86400) << "kept inside";
    EXPECT_FALSE(MakeHorizontalBar(0, 864000, 0, 864000, 10800).bar.shown) << "everything shown";
    EXPECT_FALSE(MakeHorizontalBar(0, 864000, 0, 86400, 0).bar.shown) << "no step";

    const VerticalBar v = MakeVerticalBar(0, 100, 40, 60, 10);
    EXPECT_TRUE(v.bar.shown);
    EXPECT_EQ(v.bar.pageStep, 3);
    EXPECT_EQ(v.barMaximum, 9);
    EXPECT_EQ(v.bar.value, 5);
    EXPECT_FLOAT_EQ(VerticalScrollMinimum(v.barMaximum, 5, 10, 0, 100, 20), 40);
    EXPECT_FLOAT_EQ(VerticalScrollMinimum(v.barMaximum, 1, 10, 0, 100, 20), 80) << "kept below the maximum";
    EXPECT_FALSE(MakeVerticalBar(0, 100, 0, 100, 10).bar.shown);
}

TEST_F(GraphWndZoomTest, ScrollBarsMoveTheZoomedRange)
{
    auto wnd = ShowWindow();
    EXPECT_TRUE(wnd->ScrollBars().Horizontal().isHidden());
    wnd->Zoom().ZoomTo(kMarch1 + 2 * kDay, kMarch1 + 3 * kDay, 10, 30);
    ASSERT_FALSE(wnd->ScrollBars().Horizontal().isHidden());
    const int64_t step = wnd->Plot().xTicks.step;
    const int32_t start = wnd->Plot().extent.visibleStart;
    // A single step moves the view by the current x tick step and keeps its one-day width.
    wnd->ScrollBars().Horizontal().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, start + step);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd - wnd->Plot().extent.visibleStart, kDay);
    wnd->Zoom().ZoomFull();
    EXPECT_TRUE(wnd->ScrollBars().Horizontal().isHidden());
    // Once the bars hide, the client area gets the full width back.
    EXPECT_EQ(wnd->ClientRect().right, 1000);
}

TEST_F(GraphWndZoomTest, TheCornerBetweenTheScrollBarsShowsTheBackgroundAfterAZoom)
{
    auto wnd = ShowWindow();
    wnd->Zoom().ZoomTo(kMarch1 + 2 * kDay, kMarch1 + 3 * kDay, 10, 30);
    ASSERT_FALSE(wnd->ScrollBars().Horizontal().isHidden());
    ASSERT_FALSE(wnd->ScrollBars().Vertical().isHidden());
    const GraphRect client = wnd->ClientRect();
    const QImage shown = wnd->grab().toImage();
    const QRgb background = wnd->palette().window().color().rgb();
    // Scans the square right of and below the client area, where the two bars meet.
    for (int y = client.bottom; y < wnd->height(); ++y)
        for (int x = client.right; x < wnd->width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), background) << x << "," << y;
}

TEST_F(GraphWndZoomTest, GraphTypeCommands)
{
    auto wnd = ShowWindow();
    EXPECT_TRUE(wnd->Interaction().OnGraphTypeCommand(commandBar));
    EXPECT_EQ(wnd->Plot().GraphType(), graphBar);
    EXPECT_TRUE(wnd->Interaction().OnGraphTypeCommand(command3DRibbon));
    EXPECT_TRUE(wnd->Plot().Is3D());
    // An id the graph-type handler does not take returns false.
    EXPECT_FALSE(wnd->Interaction().OnGraphTypeCommand(15011));
    EXPECT_EQ(GraphTypeOfCommand(command3DFilledLine), graph3DFilledLine);
}

TEST_F(GraphWndZoomTest, AnXYGraphTakesOnlyPointsAndLine)
{
    GraphWndSetup setup;
    setup.xAxisMode = xAxisXY;
    setup.graphType = graphPoints;
    auto wnd = ShowWindow(setup);
    // Each of these is taken (returns true) but leaves an X-Y graph as points.
    for (int command : {commandFilledLine, command3DLine, commandBar, command3DBar, command3DRibbon, command3DFilledLine}) {
        EXPECT_TRUE(wnd->Interaction().OnGraphTypeCommand(command)) << "handled, refused: " << command;
        EXPECT_EQ(wnd->Plot().GraphType(), graphPoints) << command;
    }
    wnd->Interaction().OnGraphTypeCommand(commandLine);
    EXPECT_EQ(wnd->Plot().GraphType(), graphLine);
    wnd->Interaction().OnGraphTypeCommand(commandPoints);
    EXPECT_EQ(wnd->Plot().GraphType(), graphPoints);
}

namespace {

// The parts of a window that paint events asked for.
class PaintedRegion : public QObject {
public:
    // Installed as the widget's filter on construction; region collects the union of every paint
    // region asked for after that.
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets each paint go on as usual.
        return false;
    }
};

}  // namespace

// A zoom brings out both scroll bars: the square between them is painted anew, so that no
// piece of the labels the whole graph showed there before stays in it.
TEST_F(GraphWndZoomTest, TheCornerBetweenTheScrollBarsIsPaintedWhenTheBarsComeOut)
{
    auto wnd = ShowWindow();
    wnd->RepaintNow();
    // Paints still pending from setup are let through before the filter starts collecting.
    QApplication::processEvents();
    PaintedRegion painted(*wnd);
    wnd->Zoom().ZoomTo(kMarch1 + 2 * kDay, kMarch1 + 4 * kDay, 15.0f, 25.0f);
    QApplication::processEvents();
    ASSERT_TRUE(wnd->ScrollBars().Horizontal().isVisible());
    ASSERT_TRUE(wnd->ScrollBars().Vertical().isVisible());
    const GraphRect client = wnd->ClientRect();
    // The corner spans from the client area's right and bottom edges to the widget's edges.
    const QRect corner(client.right, client.bottom, wnd->width() - client.right, wnd->height() - client.bottom);
    ASSERT_FALSE(corner.isEmpty());
    EXPECT_TRUE(painted.region.contains(corner)) << "the corner is left as it was";
}

// Each zoom, scale and rescale of a window on screen draws its picture once, whatever steps it
// takes on the way (a rescale and a zoom, a full view and a period), and whether the window
// showed everything or a zoomed part before: the draw waits for the paint that shows it.
TEST_F(GraphWndZoomTest, EachZoomAndRescaleDrawsOnce)
{
    const struct {
        const char* what;
        std::function<void(CGraphWnd&)> change;
    } changes[] = {
        {"Reset Y", [](CGraphWnd& w) { w.Zoom().ResetYZoom(); }},
        {"Scaling OK",
         [](CGraphWnd& w) {
             SeriesAxis& axis = *w.Plot().GetSeriesAxis(-1);
             axis.autoScale = 0;
             axis.manualMinimum = 12;
             axis.manualMaximum = 28;
             w.Zoom().ResetYZoom();
         }},
        {"Show last day", [](CGraphWnd& w) { w.Zoom().ShowLastDay(); }},
        {"Show last 7 days", [](CGraphWnd& w) { w.Zoom().ShowLast7Days(); }},
        {"Show last 28 days", [](CGraphWnd& w) { w.Zoom().ShowLast28Days(); }},
        {"Show last week", [](CGraphWnd& w) { w.Zoom().ShowLastWeek(); }},
        {"Show last month", [](CGraphWnd& w) { w.Zoom().ShowLastMonth(); }},
        {"band zoom",
         [](CGraphWnd& w) {
             w.Interaction().OnZoomCommand(commandZoomX);
             Drag(w, PlotPoint(w, 0.3, 0.5), PlotPoint(w, 0.6, 0.5));
             // Cancel disarms the band zoom so the next change starts with the mouse idle.
             w.Interaction().Cancel();
         }},
        {"rescale", [](CGraphWnd& w) { w.RescaleAxes(); }},
    };
    // About 104 days of quarter hours, and two years of minutes.
    for (const auto& [interval, count] : {std::pair{900, 10'000}, std::pair{60, 1'000'000}}) {
        auto wnd = ShowWindow({}, kMarch1 + interval, count, interval);
        for (const bool zoomedFirst : {false, true})
            for (const auto& c : changes) {
                // Every change starts from the full view, and in the second round from a zoom on
                // the second quarter of it.
                wnd->Zoom().ZoomFull();
                if (zoomedFirst) {
                    const XExtent& e = wnd->Plot().extent;
                    wnd->Zoom().ZoomTo(e.fullStart + (e.fullEnd - e.fullStart) / 4, e.fullStart + (e.fullEnd - e.fullStart) / 2, 15, 25);
                }
                // Draws queued by the setup are done before the baseline count is read.
                QCoreApplication::processEvents();
                const int before = wnd->BackingDrawCount();
                c.change(*wnd);
                // Waits for the first draw, then lets any further queued work run so that a second
                // draw would be counted.
                ASSERT_TRUE(QTest::qWaitFor([&] { return wnd->BackingDrawCount() > before; })) << c.what;
                QCoreApplication::processEvents();
                EXPECT_EQ(wnd->BackingDrawCount(), before + 1)
                    << c.what << (zoomedFirst ? " from a zoomed view" : "") << ", " << count << " samples";
            }
    }
}
