// The value X axis of frequency, bands and X-Y windows: where each sample stands, the labels
// on whole steps, and the bars, points, cursor read-out and span texts that follow the one map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/plot/XText.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/raster/GraphFonts.h"

namespace {

SeriesValues ValueXSeries(int count, float xMinimum, float xMaximum, bool categories)
{
    SeriesValues v;
    v.count = count;
    v.xMinimum = xMinimum;
    v.xMaximum = xMaximum;
    if (categories) v.pointLabels.assign(size_t(count), {"", ""});
    return v;
}

}  // namespace

TEST(ValueXMap, EachKindPutsItsSamplesWhereItsXRangeSays)
{
    const struct {
        const char* kind;
        int count;
        float xMinimum, xMaximum;
        bool categories;
        double step;
        double position, x;
    } cases[] = {
        {"frequency of 10 .. 16, first class", 7, 10, 16, false, 1.0, 0, 10},
        {"frequency of 10 .. 16, last class", 7, 10, 16, false, 1.0, 6, 16},
        {"frequency, left edge of the full view", 7, 10, 16, false, 1.0, -1, 9},
        {"frequency of 1.0 .. 3.0 shown in a unit of factor 3.6", 5, 3.6f, 10.8f, false, 1.8, 2, 7.2},
        {"three bands over 0 .. 3", 3, 0, 3, true, 1.0, 2, 2},
        {"X-Y points from X 2 to 10", 5, 2, 10, false, 2.0, 5, 12},
        {"a single class", 1, 5, 5, false, 1.0, 1, 6},
        {"X-Y points all at one X", 3, 4, 4, false, 1.0, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const SeriesValues v = ValueXSeries(c.count, c.xMinimum, c.xMaximum, c.categories);
        EXPECT_NEAR(ValueXStep(v), c.step, 1e-6);
        EXPECT_NEAR(ValueXAt(v, c.position), c.x, 1e-5);
        EXPECT_NEAR(ValuePositionOf(v, c.x), c.position, 1e-5);
    }
}

TEST(ValueXMap, PointLabelsBelongToTheSampleAValueStandsOn)
{
    SeriesValues bands = ValueXSeries(3, 0, 3, true);
    bands.pointLabels = {{"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}};
    ASSERT_NE(PointLabelsAt(bands, 1.0), nullptr);
    EXPECT_EQ(PointLabelsAt(bands, 1.0)->first, "10.0 >");
    EXPECT_EQ(PointLabelsAt(bands, 2.4)->second, "30.0") << "within half a step";
    EXPECT_EQ(PointLabelsAt(bands, -1.0), nullptr) << "left of the first band";
    EXPECT_EQ(PointLabelsAt(bands, 3.0), nullptr) << "right of the last band";
    EXPECT_EQ(PointLabelsAt(ValueXSeries(7, 10, 16, false), 12.0), nullptr) << "no labels";
}

TEST(ValueXTicks, LabelsStandOnWholeStepsOfTheirInterval)
{
    const struct {
        const char* what;
        double left, right;
        int maxLabels;
        double origin, sampleStep;
        std::vector<double> values;
    } cases[] = {
        {"frequency 10 .. 16 in full view", 9, 17, 5, 0, 0, {10, 12, 14, 16}},
        {"a span that starts between steps", 9.142857, 16.857143, 5, 0, 0, {10, 12, 14, 16}},
        {"a negative span", -3.7, -0.2, 4, 0, 0, {-3, -2, -1}},
        {"ends on labels whatever the rounding", 0.1 * 3, 1.0, 10, 0, 0, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {"bands: half steps become whole bands", -1, 3, 11, 0, 1, {-1, 0, 1, 2, 3}},
        {"categories counted from their origin", 0.5, 6.5, 3, 0.5, 1.5, {0.5, 2, 3.5, 5, 6.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> values = ValueXTickValues(c.left, c.right, c.maxLabels, c.origin, c.sampleStep, 100);
        ASSERT_EQ(values.size(), c.values.size());
        for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-9) << i;
    }
    EXPECT_EQ(ValueXTickValues(0, 1e6, 1000000, 0, 0, 50).size(), 50u) << "at most the given count";
    EXPECT_TRUE(ValueXTickValues(2, 2, 5, 0, 0, 100).empty()) << "an empty span";
}

TEST(ValueXTexts, CursorAndSpanTextsOfEachKind)
{
    SeriesValues frequency = ValueXSeries(7, 10, 16, false);
    SeriesValues bands = ValueXSeries(3, 0, 3, true);
    bands.pointLabels = {{"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}};
    SeriesValues xy = ValueXSeries(5, 2, 10, false);
    const struct {
        const char* kind;
        int mode;
        const SeriesValues* values;
        int32_t position;
        const char* time;
        const char* date;
        const char* span;  // of one sample
    } cases[] = {
        {"frequency, class 3", 2, &frequency, 3, "13.000000", "", "1.000000"},
        {"bands, band 1", 2, &bands, 1, "10.0 >", "20.0", "1.000000"},
        {"X-Y, position 3", 3, &xy, 3, "8.000000", "", "2.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string time = "old", date = "old";
        EXPECT_EQ(FormatXLabel(c.mode, c.position, 0, c.values, {}, time, date), -1);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(FormatSpanText(c.mode, c.values, 1), c.span);
    }
}

namespace {

// A value-X window whose plot is a given number of pixels wide, with the cursor read-out it
// reports.
class ValueXWnd : public CGraphWnd, public IGraphWndEvents {
public:
    explicit ValueXWnd(const GraphWndSetup& setup) : CGraphWnd(setup) { SetEvents(this); }
    void OnCursorTime(int32_t time) override { cursor = time; }
    int32_t cursor = INT32_MIN;
};

// The pointer moved to (x, y) over the window.
void MoveMouse(QWidget& w, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

std::unique_ptr<CGraphSeries> ValueXGraph(std::vector<float> values, float xMinimum, float xMaximum)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = int32_t(values.size());
    v.values = std::move(values);
    v.minimum = *std::min_element(v.values.begin(), v.values.end());
    v.maximum = *std::max_element(v.values.begin(), v.values.end());
    v.xMinimum = xMinimum;
    v.xMaximum = xMaximum;
    return series;
}

// Puts the series into a window of the mode and type and widens the window until its plot is
// plotWidth pixels wide.
void Show(ValueXWnd& wnd, int mode, std::shared_ptr<CGraphSeries> series, int plotWidth)
{
    ASSERT_EQ(wnd.Slots().SetXAxisMode(mode), 1);
    int slot = -1;
    wnd.Slots().AddSeries(series, slot);
    wnd.Slots().ResetAxis(slot, true, true);
    int width = plotWidth;
    do {
        wnd.resize(++width, 420);
        wnd.RescaleAxes();
        wnd.LayoutGraph();
    } while (wnd.Plot().layout.plot.Width() < plotWidth && width < 3 * plotWidth);
    ASSERT_EQ(wnd.Plot().layout.plot.Width(), plotWidth);
    wnd.RepaintNow();
}

// The columns of the X axis' tick marks, found one pixel below the axis line.
std::vector<int> TickColumns(ValueXWnd& wnd)
{
    const QImage& image = wnd.BackingImage();
    const GraphLayout& l = wnd.Plot().layout;
    std::vector<int> columns;
    for (int x = l.plot.left; x <= l.plot.right + 1; ++x)
        if (image.pixel(x, l.xAxis.top + 1) == GetPaletteRgb(0)) columns.push_back(x);
    return columns;
}

class ValueXWindowTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

}  // namespace

// Values 10 .. 16 in seven classes of width 1 over 400 pixels: the full view runs from position
// -1 to 7, 50 pixels a position, so class k stands at plot left + 50 (k + 1), under the label
// of 10 + k. With about five labels the interval is 2: labels 10, 12, 14 and 16.
TEST_F(ValueXWindowTest, FrequencyBarsStandUnderTheLabelsOfTheirClasses)
{
    GraphWndSetup setup;
    setup.graphType = graphBar;
    setup.gridLines = false;
    ValueXWnd wnd(setup);
    Show(wnd, xAxisValue, ValueXGraph({3, 1, 4, 1, 5, 9, 2}, 10, 16), 400);
    ASSERT_GE(wnd.Fonts().CharHeight(), 8) << "tick marks are charH / 8 long";
    const int left = wnd.Plot().layout.plot.left;
    ASSERT_GE(400 / (10 * wnd.Fonts().CharWidth()), 4);
    ASSERT_LE(400 / (10 * wnd.Fonts().CharWidth()), 9) << "the label interval worked out is 2";
    EXPECT_EQ(TickColumns(wnd), (std::vector<int>{left + 50, left + 150, left + 250, left + 350}))
        << "labels 10, 12, 14, 16";

    // Each bar 50 pixels wide from 25 left of its place; a face starts in the slot colour.
    const QImage& image = wnd.BackingImage();
    const int row = wnd.Plot().layout.plot.bottom - 2;
    std::vector<int> faceStarts;
    for (int x = left; x <= wnd.Plot().layout.plot.right; ++x)
        if (image.pixel(x, row) == GetPaletteRgb(3) && image.pixel(x - 1, row) != GetPaletteRgb(3))
            faceStarts.push_back(x - left);
    EXPECT_EQ(faceStarts, (std::vector<int>{25, 75, 125, 175, 225, 275, 325}));

    // The cursor over class 3 reads its value; a class spans one width.
    MoveMouse(wnd, left + 200 + 10, wnd.Plot().layout.plot.top + 20);
    EXPECT_EQ(wnd.cursor, 3);
    std::string time, date;
    wnd.Labels().FormatXText(wnd.cursor, time, date);
    EXPECT_EQ(time, "13.000000");
    EXPECT_EQ(FormatSpanText(wnd.Plot().xAxisMode, wnd.Plot().GetSeriesValues(-1), 1), "1.000000");
}

// Three bands over 400 pixels: positions -1 to 3, 100 pixels each; every band has its label,
// the places left and right of the bands none.
TEST_F(ValueXWindowTest, BandsHaveOneLabelUnderEachBand)
{
    GraphWndSetup setup;
    setup.graphType = graphBarGaps;
    setup.gridLines = false;
    ValueXWnd wnd(setup);
    std::shared_ptr<CGraphSeries> series = ValueXGraph({2, 1, 1}, 0, 3);
    series->Values().pointLabels = {{"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}};
    Show(wnd, xAxisValue, series, 400);
    const int left = wnd.Plot().layout.plot.left;
    EXPECT_EQ(TickColumns(wnd), (std::vector<int>{left, left + 100, left + 200, left + 300, left + 400}));

    // Label text only under the bands: between the first two marks the text row stays white.
    const QImage& image = wnd.BackingImage();
    const int textRow = wnd.Plot().layout.xAxis.top + 2 + wnd.Fonts().CharHeight() / 2;
    auto inked = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = textRow - 3; y <= textRow + 3; ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_FALSE(inked(left + 1, left + 60)) << "no label left of the first band";
    EXPECT_TRUE(inked(left + 70, left + 130)) << "\"< 10.0\" under band 0";
    EXPECT_TRUE(inked(left + 270, left + 330)) << "\"20.0 >\" under band 2";

    // Bars with gaps: 83 pixels, centred on their band.
    const int row = wnd.Plot().layout.plot.bottom - 2;
    std::vector<int> faceStarts;
    for (int x = left; x <= wnd.Plot().layout.plot.right; ++x)
        if (image.pixel(x, row) == GetPaletteRgb(3) && image.pixel(x - 1, row) != GetPaletteRgb(3))
            faceStarts.push_back(x - left);
    EXPECT_EQ(faceStarts, (std::vector<int>{100 - 41, 200 - 41, 300 - 41}));

    MoveMouse(wnd, left + 210, wnd.Plot().layout.plot.top + 20);
    std::string time, date;
    wnd.Labels().FormatXText(wnd.cursor, time, date);
    EXPECT_EQ(time, "10.0 >");
    EXPECT_EQ(date, "20.0");
}

// Points at X 2, 10, 4, 6, 8 over 480 pixels: the full view runs from X 0 to 12 (one step of 2
// beyond the extremes each way), 40 pixels an X unit, so a point stands at plot left + 40 X.
TEST_F(ValueXWindowTest, XYPointsStandAtTheirXValues)
{
    GraphWndSetup setup;
    setup.graphType = graphPoints;
    setup.gridLines = false;
    ValueXWnd wnd(setup);
    std::shared_ptr<CGraphSeries> series = ValueXGraph({1, 5, 2, 3, 4}, 2, 10);
    series->Values().xValues = {2, 10, 4, 6, 8};
    Show(wnd, xAxisXY, series, 480);
    const GraphLayout& l = wnd.Plot().layout;
    const SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(0);
    const int hh = std::max(1, l.plot.Height() / 360);
    const QImage& image = wnd.BackingImage();
    const std::vector<float>& x = series->Values().xValues;
    for (size_t i = 0; i < x.size(); ++i) {
        const int column = l.plot.left + int(40 * x[i]);
        const int top = axis.RowOf(series->Values().values[i]) - hh;
        EXPECT_EQ(image.pixel(column, top), GetPaletteRgb(3)) << "point " << i << " at X " << x[i];
    }
    const std::vector<int> ticks = TickColumns(wnd);
    ASSERT_GE(ticks.size(), 4u);
    for (int t : ticks) EXPECT_EQ((t - l.plot.left) % 40, 0) << "labels on whole X values";

    // The cursor at X 8 reads position 3, whose X is 8.
    MoveMouse(wnd, l.plot.left + 320, l.plot.top + 20);
    EXPECT_EQ(wnd.cursor, 3);
    std::string time, date;
    wnd.Labels().FormatXText(wnd.cursor, time, date);
    EXPECT_EQ(time, "8.000000");
    EXPECT_EQ(FormatSpanText(wnd.Plot().xAxisMode, wnd.Plot().GetSeriesValues(-1), 1), "2.000000");
}
