/*
 * Tests how CGraphWnd draws series, by reading pixels back from its backing image. Each test
 * builds a window from a GraphWndSetup and adds series through Slots().AddSeries. It then calls
 * RescaleAxes, and sometimes LayoutGraph or a zoom, before RepaintNow, because the pixel positions
 * checked come from the layout and series axes those calls compute. Expected columns come from
 * ComputeSampleRange/ColumnOf or the plot width, and rows come from SeriesAxis::RowOf. Constant
 * builds flat series, so each one is drawn along a single row. HidingWnd fits the window with a
 * presentation that hides one chosen sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/plot/SeriesDrawing.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/SeriesPresentation.h"

namespace {

// Base time for the test series; Constant starts each series one 900-second interval after it.
constexpr int32_t kStart = 1740787200;

// Builds n samples that all equal value, 900 seconds apart, starting at kStart + 900; for n = 10
// the end is start + 9000. minimum and maximum are stored as the series range that RescaleAxes
// reads, independent of the values.
std::unique_ptr<CGraphSeries> Constant(int n, float value, float minimum = 0, float maximum = 10)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = 900;
    v.start = kStart + 900;
    v.end = v.start + 900 * n;
    v.values.assign(size_t(n), value);
    v.minimum = minimum;
    v.maximum = maximum;
    return series;
}

// Hides one sample, as a presentation that hides flagged samples does.
class HidingPresentation : public ISeriesPresentation {
public:
    // hidden defaults to -1, so the presentation hides nothing until a test sets a sample index.
    bool HidesPoints() const override { return hidden >= 0; }
    // Every index except hidden is shown; with hidden at -1 no real index matches.
    bool IsPointShown(const SeriesValues&, int, int index) const override { return index != hidden; }
    int hidden = -1;
};

// The presentation is a member, so it lives as long as the window it is installed into; it is
// registered in the constructor body, after the member has been built.
class HidingWnd : public CGraphWnd {
    HidingPresentation presentation_;

public:
    explicit HidingWnd(const GraphWndSetup& setup) : CGraphWnd(setup) { SetSeriesPresentation(presentation_); }
    // A reference into the presentation, so assigning wnd.hidden changes what is hidden without
    // any further call.
    int& hidden = presentation_.hidden;
};

// Scans the inclusive rectangle x0..x1 by y0..y1 and stops at the first exact colour match; if x0
// > x1 or y0 > y1 nothing is scanned and the result is false.
bool Has(const QImage& image, int x0, int x1, int y0, int y1, QRgb colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

class GraphWndSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test creates widgets, so the Qt application is set up before each one.
        TestApp();
    }
};

}  // namespace

// A sample is hidden in two ways, by the presentation or by a NaN value, and each way is tried
// with both line and point drawing; both must leave the same hole at sample 5.
TEST_F(GraphWndSeriesTest, AHiddenSampleSplitsALineAndInPointsOnlyItIsMissing)
{
    for (bool byStatus : {true, false}) {
        for (int type : {graphLine, graphPoints}) {
            GraphWndSetup setup;
            setup.graphType = type;
            HidingWnd wnd(setup);
            wnd.resize(800, 500);
            std::shared_ptr<CGraphSeries> series = Constant(10, 5);
            if (byStatus)
                wnd.hidden = 5;
            else
                series->Values().values[5] = NAN;
            int slot = -1;
            wnd.Slots().AddSeries(series, slot);
            wnd.RescaleAxes();
            wnd.RepaintNow();
            const QImage& image = wnd.BackingImage();
            const GraphRect& p = wnd.Plot().layout.plot;
            const XExtent& extent = wnd.Plot().extent;
            // Uses the same sample-to-column mapping the window uses for this extent and plot
            // width, so the test's columns line up with the drawn ones.
            const SampleRange r = ComputeSampleRange(series->Values(), extent.visibleStart, extent.visibleEnd, p.Width(),
                                                     extent.visibleStart, extent.visibleEnd);
            // Pixel column of sample i, counted from the first visible sample r.first.
            auto x = [&](int i) { return p.left + int(ColumnOf(r.x0, r.p, i - r.first)); };
            // Every sample is 5, so this is the only row the series is drawn on.
            const int row = wnd.Plot().GetSeriesAxis(0)->RowOf(5);
            // The test expects slot 0 to be drawn in palette entry 3.
            const QRgb colour = GetPaletteRgb(3);
            // Insetting 2 pixels from samples 4 and 6 keeps their own marks out, so any colour
            // found would come from segments joining through sample 5.
            EXPECT_FALSE(Has(image, x(4) + 2, x(6) - 2, row - 2, row + 2, colour)) << byStatus << " type " << type;
            EXPECT_TRUE(Has(image, x(3), x(3), row - 1, row + 1, colour));
            EXPECT_TRUE(Has(image, x(7), x(7), row - 1, row + 1, colour));
            EXPECT_TRUE(Has(image, x(4) - 2, x(4), row - 1, row + 1, colour)) << "the run up to sample 4 stays";
            EXPECT_FALSE(Has(image, x(5) - 1, x(5) + 1, row - 1, row + 1, colour)) << "sample 5 is gone";
        }
    }
}

// A bar face is 12 pixels wide for graphBar, the whole step, and 10 pixels for graphBarGaps,
// leaving white between bars.
TEST_F(GraphWndSeriesTest, BarsAtATwelvePixelSpacing)
{
    struct Case {
        int type;
        int width;  // of each bar's face
    } cases[] = {{graphBar, 12}, {graphBarGaps, 10}};
    for (const Case& c : cases) {
        GraphWndSetup setup;
        setup.graphType = c.type;
        setup.gridLines = false;
        CGraphWnd wnd(setup);
        int slot = -1;
        wnd.Slots().AddSeries(Constant(200, 5), slot);
        // A plot whose width is a whole number of 12-pixel steps.
        int width = 800;
        // Widens the window one pixel at a time, re-laying it out each time, until the plot width
        // divides by 12.
        do {
            wnd.resize(++width, 500);
            wnd.RescaleAxes();
            wnd.LayoutGraph();
        } while (wnd.Plot().layout.plot.Width() % 12 != 0);
        const GraphRect& p = wnd.Plot().layout.plot;
        const int32_t from = kStart + 900 * 20;
        // Zooming to Width()/12 samples gives each sample exactly 12 columns; from is 20 intervals
        // after kStart, which is sample 19 of the series.
        wnd.Zoom().ZoomTo(from, from + 900 * (p.Width() / 12), 0, 10);
        wnd.RepaintNow();
        const QImage& image = wnd.BackingImage();
        // Halfway between value 5 and the plot bottom, inside every bar's face.
        const int row = (wnd.Plot().GetSeriesAxis(0)->RowOf(5) + p.bottom) / 2;
        std::vector<int> runs;
        int run = 0;
        // A 30-pixel margin at each side skips bars cut by the plot edges; a run is only recorded
        // when a white pixel ends it, so a run reaching the margin is dropped.
        for (int x = p.left + 30; x < p.right - 30; ++x) {
            if (image.pixel(x, row) != qRgb(255, 255, 255)) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        if (c.type == graphBar) {
            // Touching bars leave no white column, so no run is ever closed and the list stays
            // empty.
            EXPECT_TRUE(runs.empty()) << "bars touch";
            EXPECT_EQ(image.pixel(p.left + 30, row), GetPaletteRgb(3)) << "each face starts in the slot colour";
        } else {
            ASSERT_GT(runs.size(), 3u);
            // The first and last runs may be cut short by the margins, so only the inner runs are
            // compared.
            for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], c.width);
        }
    }
}

// At any spacing, whole or not, bars without gaps leave no white column between them.
TEST_F(GraphWndSeriesTest, BarsTouchAtFractionalSpacings)
{
    // With an 803-pixel window these sample counts make the pixel spacing fractional, so rounding
    // must not open gaps.
    for (int samples : {37, 61, 75, 101, 150, 333}) {
        for (int type : {graphBar, graph3DBar}) {
            SCOPED_TRACE(testing::Message() << samples << " samples, type " << type);
            GraphWndSetup setup;
            setup.graphType = type;
            setup.gridLines = false;
            CGraphWnd wnd(setup);
            int slot = -1;
            // 600 samples keep even the widest zoom, 333 samples from sample 19, inside the data.
            wnd.Slots().AddSeries(Constant(600, 5), slot);
            wnd.resize(803, 500);
            wnd.RescaleAxes();
            const int32_t from = kStart + 900 * 20;
            wnd.Zoom().ZoomTo(from, from + 900 * samples, 0, 10);
            wnd.RepaintNow();
            const QImage& image = wnd.BackingImage();
            const GraphRect& p = wnd.Plot().layout.plot;
            const int row = (wnd.Plot().GetSeriesAxis(0)->RowOf(5) + p.bottom) / 2;
            int first = -1, last = -1;
            // Finds the first and last drawn columns on the row, then requires every column
            // between them to be drawn.
            for (int x = p.left; x <= p.right; ++x)
                if (image.pixel(x, row) != qRgb(255, 255, 255)) {
                    if (first < 0) first = x;
                    last = x;
                }
            ASSERT_GE(first, 0);
            for (int x = first; x <= last; ++x) ASSERT_NE(image.pixel(x, row), qRgb(255, 255, 255)) << "column " << x;
        }
    }
}

// Three flat series at 2, 5 and 8; the last one added, slot 2, is active. The run is repeated with
// the middle series masked.
TEST_F(GraphWndSeriesTest, ThreeDLineLayersPutTheActiveSeriesInFront)
{
    for (bool maskMiddle : {false, true}) {
        GraphWndSetup setup;
        setup.graphType = graph3DLine;
        setup.gridLines = false;
        CGraphWnd wnd(setup);
        wnd.resize(900, 600);
        int slot = -1;
        wnd.Slots().AddSeries(Constant(50, 2), slot);
        wnd.Slots().AddSeries(Constant(50, 5), slot);
        wnd.Slots().AddSeries(Constant(50, 8), slot);
        wnd.Plot().SetSeriesMasked(1, maskMiddle);
        wnd.RescaleAxes();
        wnd.RepaintNow();
        EXPECT_EQ(wnd.Plot().drawnSeries, 3) << "a masked series still counts";
        const GraphLayout& l = wnd.Plot().layout;
        // Per-layer offsets: a series n layers back is expected n * ex columns right and n * ey
        // rows up from its flat position.
        const LayerShift back = ComputeLayerShift(3, 0, l.dx, l.dy, true, true);
        const QImage& image = wnd.BackingImage();
        const int x = l.plot.left + 100;
        // Entry 2 (slot 0) is two layers back.
        EXPECT_TRUE(Has(image, x + 2 * back.ex, x + 2 * back.ex, wnd.Plot().GetSeriesAxis(0)->RowOf(2) - 2 * back.ey,
                        wnd.Plot().GetSeriesAxis(0)->RowOf(2) - 2 * back.ey, GetPaletteRgb(3)));
        // The active series (slot 2) is in front, or one layer back behind a masked series.
        const int u = maskMiddle ? 1 : 0;
        EXPECT_TRUE(Has(image, x + u * back.ex, x + u * back.ex, wnd.Plot().GetSeriesAxis(2)->RowOf(8) - u * back.ey,
                        wnd.Plot().GetSeriesAxis(2)->RowOf(8) - u * back.ey, GetPaletteRgb(1)))
            << maskMiddle;
        // Palette entry 5 is expected only while slot 1 is unmasked; the scan covers the plot and
        // extends to the 3D area's top and right, where shifted layers fall.
        EXPECT_EQ(Has(image, l.plot.left, l.plot3D.right, l.plot3D.top, l.plot.bottom, GetPaletteRgb(5)), !maskMiddle)
            << "the masked series is not drawn";
    }
}

TEST_F(GraphWndSeriesTest, LimitLinesInsideThePlotOnly)
{
    GraphWndSetup setup;
    setup.gridLines = false;
    CGraphWnd wnd(setup);
    wnd.resize(800, 500);
    // Limit lines are drawn in palette entry 12.
    wnd.Style().limitLineColour = 12;
    std::shared_ptr<CGraphSeries> series = Constant(50, 5, 0, 10);
    series->SetLimitLine(0, 7.0f, true, "High");
    series->SetLimitLine(1, 0.0f, true, "");
    int slot = -1;
    wnd.Slots().AddSeries(series, slot);
    wnd.RescaleAxes();
    wnd.RepaintNow();
    const GraphRect& p = wnd.Plot().layout.plot;
    const SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(0);
    ASSERT_EQ(axis.RowOf(0), p.bottom);
    const QImage& image = wnd.BackingImage();
    const QRgb red = GetPaletteRgb(12);
    const int row = axis.RowOf(7);
    int onLine = 0;
    for (int x = p.left; x < p.right; ++x) onLine += image.pixel(x, row) == red;
    // More than three quarters of the row must be in the line colour, allowing the label to cover
    // part of it.
    EXPECT_GT(onLine, p.Width() * 3 / 4);
    EXPECT_FALSE(Has(image, p.left, p.right, p.bottom, p.bottom, red)) << "no line on the plot's bottom row";
    const GraphRect label = wnd.Texts().LabelRect(0);
    EXPECT_EQ(label.bottom - 1, row) << "the label stands above the upper line";
    EXPECT_EQ(label.left, p.left + 10 - 1);
    EXPECT_TRUE(Has(image, label.left, label.right - 1, label.top, label.bottom - 1, red));
}
