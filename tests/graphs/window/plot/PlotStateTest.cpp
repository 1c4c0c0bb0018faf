// The plot model on its own: slots and their order, shown entries, the ranges a rescale gives
// and the maps between X, values and pixels. No window is made.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Minimum and maximum are set directly rather than taken from the values, which all equal the
// minimum. With the defaults, the data spans X 1000 to 1000 + 10 * 100 = 2000.
std::unique_ptr<CGraphSeries> Series(float minimum, float maximum, int category = 1, int32_t start = 1000, int32_t interval = 10,
                     int count = 100)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.start = start;
    v.interval = interval;
    v.count = count;
    v.values.assign(size_t(count), minimum);
    v.minimum = minimum;
    v.maximum = maximum;
    v.categoryCode = category;
    return series;
}

// A plot of the given ranges placed in slots 0, 1, ... (the last placed is active).
void Fill(PlotState& plot, const std::vector<std::shared_ptr<CGraphSeries>>& series)
{
    // FreeSlot hands out the lowest empty slot, so the series land in slots 0, 1, 2, ... and the
    // last one placed ends up in front.
    for (const std::shared_ptr<CGraphSeries>& s : series) plot.Place(plot.FreeSlot(), s);
}

}  // namespace

TEST(PlotStateSlots, PlacingMovingAndGrowing)
{
    PlotState plot;
    EXPECT_EQ(plot.SlotCount(), 8);
    EXPECT_EQ(plot.ActiveSlot(), -1);
    EXPECT_EQ(plot.GetSeries(-1), nullptr);
    EXPECT_EQ(plot.GetSeriesAxis(0), nullptr) << "an empty slot has no axis to offer";
    Fill(plot, {Series(0, 1), Series(0, 2), Series(0, 3)});
    // Order lists slots from front to back and pads with -1 up to the slot count of 8.
    EXPECT_EQ(plot.Order(), (std::vector<int32_t>{2, 1, 0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(plot.ActiveSlot(), 2);
    EXPECT_EQ(plot.GetLastOrderedSlot(), 0);
    EXPECT_EQ(plot.GetSeries(-1), plot.GetSeries(2));
    // Two owners means PlotState keeps one shared reference and the test's copy holds the other;
    // the unique_ptr made by Series gave up its own.
    EXPECT_EQ(plot.SharedSeries(2).use_count(), 2) << "held by the plot (and by this copy) alone";
    ASSERT_NE(plot.GetSeriesAxis(1), nullptr);
    EXPECT_EQ(plot.GetSeriesAxis(1)->fullMaximum, 2) << "a new axis starts from its series' range";

    // Moving slot 0 to the front leaves the others in their relative order behind it.
    plot.MoveToFront(0);
    EXPECT_EQ(plot.Order(), (std::vector<int32_t>{0, 2, 1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(plot.FreeSlot(), 3);
    // Slot numbers outside 0 .. 7 return nullptr rather than failing; -1 alone means the active
    // slot.
    EXPECT_EQ(plot.GetSeries(8), nullptr);
    EXPECT_EQ(plot.GetSeries(-2), nullptr);

    // Setting the count it already has returns false; growing to 16 returns true and adds empty
    // entries to the order.
    EXPECT_FALSE(plot.SetSlotCount(8));
    EXPECT_TRUE(plot.SetSlotCount(16));
    EXPECT_EQ(plot.SlotCount(), 16);
    EXPECT_EQ(plot.Order().size(), 16u);
    EXPECT_EQ(plot.Order()[15], -1);
}

TEST(PlotStateSlots, ShownEntriesAndAxisCount)
{
    PlotState plot;
    Fill(plot, {Series(0, 1), Series(0, 2), Series(0, 3)});
    // ShownSlots takes the first ShownCount entries of the order. With three series shown, the
    // axis count is 2; with one shown, it is 1.
    EXPECT_EQ(plot.ShownSlots(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(plot.AxisCount(), 2);
    EXPECT_TRUE(plot.SetShownCount(1));
    EXPECT_EQ(plot.AxisCount(), 1);
    EXPECT_EQ(plot.ShownSlots(), (std::vector<int>{2}));
    int slot = -1;
    EXPECT_FALSE(plot.ShownEntry(1, slot)) << "entry 1 is not shown";
    // The shown count is clamped to the range 1 .. slot count, and a clamped value equal to the
    // current one reports no change.
    EXPECT_FALSE(plot.SetShownCount(0)) << "clamped to 1, no change";
    EXPECT_TRUE(plot.SetShownCount(100));
    EXPECT_EQ(plot.ShownCount(), 8);
    EXPECT_FALSE(plot.ShownEntry(3, slot)) << "an entry without a series";
}

TEST(PlotStateSlots, ReplacingKeepsTheAxisAndReleasingDropsTheSeries)
{
    PlotState plot;
    Fill(plot, {Series(0, 1)});
    plot.GetSeriesAxis(0)->visibleMaximum = 0.5f;
    const std::shared_ptr<CGraphSeries> old = plot.SharedSeries(0);
    std::shared_ptr<CGraphSeries> fresh = Series(0, 9);
    // Replace swaps only the series. The axis keeps its zoom state, here a visible maximum of 0.5,
    // and points at the new series.
    plot.Replace(0, fresh);
    EXPECT_EQ(plot.GetSeries(0), fresh.get());
    EXPECT_EQ(plot.GetSeriesAxis(0)->series, fresh.get());
    EXPECT_EQ(plot.GetSeriesAxis(0)->visibleMaximum, 0.5f);
    EXPECT_EQ(fresh.use_count(), 2) << "held by the plot and here";
    EXPECT_EQ(old.use_count(), 1) << "the plot let go of the old series";
    // Releasing a slot drops the plot's reference, leaving the test as the last owner.
    plot.ReleaseSlot(0);
    EXPECT_EQ(plot.GetSeries(0), nullptr);
    EXPECT_EQ(fresh.use_count(), 1);
}

TEST(PlotStateSlots, EachSlotCarriesItsStyleThroughGrowthAndRelease)
{
    PlotState plot;
    plot.SetSlotCount(17);
    const uint8_t byNumber[8] = {3, 5, 1, 6, 8, 4, 9, 12};
    for (int slot = 0; slot < 17; ++slot) {
        SCOPED_TRACE(slot);
        // Default colours repeat every 8 slots from byNumber, so slot 9 takes the colour of slot
        // 1, which is 5.
        EXPECT_EQ(plot.StyleOf(slot).colour, byNumber[slot % 8]);
        EXPECT_EQ(plot.StyleOf(slot).penStyle, 0);
        EXPECT_EQ(plot.StyleOf(slot).penWidth, 1);
    }
    // A count of 17 gives slots 0 .. 16, and StyleOf checks the bound, throwing out_of_range.
    EXPECT_THROW(plot.StyleOf(17), std::out_of_range);

    // Setting the style before placing a series shows that styles are kept per slot, apart from
    // any series.
    plot.StyleOf(1) = {13, 2, 3};
    Fill(plot, {Series(0, 1), Series(0, 2)});
    plot.SetSlotCount(24);
    EXPECT_EQ(plot.StyleOf(1).colour, 13) << "growing keeps the older slots' styles";
    plot.ReleaseSlot(1);
    EXPECT_EQ(plot.StyleOf(1).penWidth, 3) << "the style belongs to the slot, not to its series";
    plot.Place(1, Series(0, 4));
    EXPECT_EQ(plot.StyleOf(1).colour, 13) << "a series put into the slot is drawn the same way";
}

TEST(PlotStateRanges, RescaleSharesAutoScaledRangesByCategoryAndSetsTheExtent)
{
    const struct {
        const char* what;
        float aMin, aMax;
        int aCategory;
        float bMin, bMax;
        int bCategory;
        bool bAuto;
        float expectAMin, expectAMax;
    } cases[] = {
        {"same category shares", 10, 20, 1, 0, 50, 1, true, 0, 50},
        {"other category keeps its own", 10, 20, 1, 0, 50, 2, true, 10, 20},
        {"a manual axis shares nothing", 10, 20, 1, 0, 50, 1, false, 10, 20},
        {"a range not finite is left out", 10, 20, 1, NAN, 50, 1, true, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlotState plot;
        // Series B starts at 500, earlier than A at 1000, so the extent's full start comes from B.
        Fill(plot, {Series(c.aMin, c.aMax, c.aCategory, 1000), Series(c.bMin, c.bMax, c.bCategory, 500)});
        plot.GetSeriesAxis(1)->autoScale = c.bAuto;
        plot.GetSeriesAxis(1)->manualMinimum = 3;
        plot.GetSeriesAxis(1)->manualMaximum = 4;
        // Only A's axis is checked against the expected range, which goes through the same
        // PadRange first. It is wider only when B is finite, auto-scaled and in A's category.
        plot.RescaleRanges(false, false);
        float minimum = c.expectAMin, maximum = c.expectAMax;
        PadRange(minimum, maximum, true, false);
        EXPECT_FLOAT_EQ(plot.GetSeriesAxis(0)->fullMinimum, minimum);
        EXPECT_FLOAT_EQ(plot.GetSeriesAxis(0)->fullMaximum, maximum);
        // The full X range runs from the earliest start minus one interval, 500 - 10 = 490, to the
        // latest end, 1000 + 10 * 100 = 2000.
        EXPECT_EQ(plot.extent.fullStart, 500 - 10) << "one interval before the earliest start";
        EXPECT_EQ(plot.extent.fullEnd, 1000 + 10 * 100);
        if (!c.bAuto) {
            // A manual axis takes its manual limits exactly, with no padding.
            EXPECT_EQ(plot.GetSeriesAxis(1)->fullMinimum, 3);
            EXPECT_EQ(plot.GetSeriesAxis(1)->fullMaximum, 4);
        }
    }
}

TEST(PlotStateRanges, HighRateSeriesCountHundredthsFromTheEarliestSecond)
{
    PlotState plot;
    plot.xAxisMode = xAxisHighRate;
    std::shared_ptr<CGraphSeries> a = Series(0, 1, 1, 0, 5, 10);
    a->Values().firstSampleSeconds = 2000;
    a->Values().firstSampleHundredths = 30;
    std::shared_ptr<CGraphSeries> b = Series(0, 1, 1, 0, 5, 10);
    b->Values().firstSampleSeconds = 1999;
    Fill(plot, {a, b});
    // The base time becomes the earliest first second, 1999. Each start is then counted in
    // hundredths from there: (2000 - 1999) * 100 + 30 = 130 for a, and its end is 130 + 5 * 10 =
    // 180.
    plot.RescaleRanges(false, false);
    EXPECT_EQ(plot.extent.baseTime, 1999);
    EXPECT_EQ(a->Values().start, 130);
    EXPECT_EQ(b->Values().start, 0);
    EXPECT_EQ(a->Values().end, 180);
}

TEST(PlotStateMaps, ColumnsAndRowsGoBothWays)
{
    PlotState plot;
    Fill(plot, {Series(0, 100)});
    plot.extent.visibleStart = 1000;
    plot.extent.visibleEnd = 2000;
    plot.layout.plot = {100, 50, 600, 450};
    SeriesAxis& axis = *plot.GetSeriesAxis(0);
    axis.visibleMinimum = 0;
    axis.visibleMaximum = 100;
    // ScaleAxes works out pixels per unit from the plot rows: 400 rows over 0 .. 100 gives 4, with
    // zero on the bottom row, 450.
    plot.ScaleAxes();
    EXPECT_FLOAT_EQ(axis.pixelsPerUnit, 4.0f);
    EXPECT_EQ(axis.zeroRow, 450);

    const XMap x = plot.MapX();
    const struct {
        int64_t time;
        double column;
    } columns[] = {{1000, 100}, {1500, 350}, {2000, 600}, {900, 50}};
    // 500 columns show X 1000 .. 2000, half a column per unit: 1500 maps to 100 + 250 = 350, and
    // 900 maps to 50, left of the plot.
    for (const auto& c : columns) {
        EXPECT_DOUBLE_EQ(x.ColumnOf(c.time), c.column) << c.time;
        EXPECT_EQ(x.XAt(int(c.column), false, nullptr), c.time) << c.column;
    }

    const YMap y = plot.MapY(axis);
    const struct {
        float value;
        int row;
    } rows[] = {{0, 450}, {50, 250}, {100, 50}, {1e9f, -15000}, {-1e9f, 15000}};
    for (const auto& r : rows) EXPECT_EQ(y.RowOf(r.value), r.row) << r.value;
    EXPECT_FLOAT_EQ(y.ValueAt(250), 50);
    EXPECT_FLOAT_EQ(y.ValueAt(450), 0);
}

TEST(PlotStateModes, GraphTypeCarriesItsDepth)
{
    const struct {
        int type;
        bool threeD;
    } cases[] = {{graphLine, false},   {graph3DRibbon, true}, {graphFilledLine, false}, {graphBar, false},
                 {graph3DBar, true},   {graphBarGaps, false}, {graph3DBarGaps, true},   {graphPoints, false},
                 {graph3DLine, true},  {graph3DFilledLine, true}};
    PlotState plot;
    for (const auto& c : cases) {
        // The 3D flag comes only from the graph type chosen.
        plot.SetGraphType(c.type);
        EXPECT_EQ(plot.GraphType(), c.type);
        EXPECT_EQ(plot.Is3D(), c.threeD) << c.type;
    }
}

namespace {

// Two shown series: slot 1 over 0 .. 100 (active), slot 0 over 1000 .. 2000, X over 0 .. 1000
// in steps of 10 ending at 1000; a third placed series is not shown.
struct ZoomPlot {
    PlotState plot;
    // Slot 2 is placed first and ends up last in the order. With two shown, only slots 1 and 0
    // follow zooms. Every series is given an end of 1000, and the extent starts at 0 .. 1000, so
    // ZoomFull at once finds nothing to move.
    ZoomPlot()
    {
        plot.Place(2, Series(-5, 5));
        plot.Place(0, Series(1000, 2000, 1, 0, 10, 100));
        plot.Place(1, Series(0, 100, 1, 0, 10, 100));
        plot.SetShownCount(2);
        for (int slot = 0; slot < 3; ++slot) plot.GetSeries(slot)->Values().end = 1000;
        plot.extent = {0, 1000, 0, 1000, 0};
    }
    const SeriesAxis& Active() const { return *plot.GetSeriesAxis(1); }
    const SeriesAxis& Other() const { return *plot.GetSeriesAxis(0); }
    const SeriesAxis& Hidden() const { return *plot.GetSeriesAxis(2); }
};

}  // namespace

TEST(PlotStateZoom, AZoomMovesEveryShownAxisByTheActiveAxisFractionsAndRemembersWhereEachWas)
{
    ZoomPlot z;
    ASSERT_EQ(z.plot.ActiveSlot(), 1);
    ASSERT_EQ(z.plot.ShownSlots(), (std::vector<int>{1, 0}));
    // The X corners are given reversed and the Y corners high first; ZoomTo sorts both pairs.
    ASSERT_TRUE(z.plot.ZoomTo(600, 200, 75, 25, false)) << "corners in any order";
    EXPECT_EQ(z.plot.extent.visibleStart, 200);
    EXPECT_EQ(z.plot.extent.visibleEnd, 600);
    EXPECT_FLOAT_EQ(z.Active().visibleMinimum, 25);
    EXPECT_FLOAT_EQ(z.Active().visibleMaximum, 75);
    // The active axis went to 25 .. 75, a quarter to three quarters of 0 .. 100. The same
    // fractions of 1000 .. 2000 give 1250 .. 1750.
    EXPECT_FLOAT_EQ(z.Other().visibleMinimum, 1250) << "a quarter of its own full range";
    EXPECT_FLOAT_EQ(z.Other().visibleMaximum, 1750);
    EXPECT_TRUE(z.Hidden().zoomStack.empty()) << "an axis not shown keeps no history";
    EXPECT_FLOAT_EQ(z.Hidden().visibleMinimum, -5);
    EXPECT_TRUE(z.plot.IsZoomed());

    ASSERT_TRUE(z.plot.ZoomTo(300, 400, 50, 60, false));
    // Each zoom pushes the previous view onto every shown axis's stack, and ZoomOut pops one level
    // at a time.
    EXPECT_EQ(z.Active().zoomStack.size(), 2u);
    ASSERT_TRUE(z.plot.ZoomOut());
    EXPECT_EQ(z.plot.extent.visibleStart, 200);
    EXPECT_EQ(z.plot.extent.visibleEnd, 600);
    EXPECT_FLOAT_EQ(z.Other().visibleMinimum, 1250);
    ASSERT_TRUE(z.plot.ZoomOut());
    EXPECT_EQ(z.plot.extent.visibleStart, 0);
    EXPECT_FLOAT_EQ(z.Active().visibleMaximum, 100);
    EXPECT_FALSE(z.plot.IsZoomed());
    // With the stacks empty, ZoomOut returns false and changes nothing.
    EXPECT_FALSE(z.plot.ZoomOut()) << "nothing left to go back to";
}

TEST(PlotStateZoom, XRangesUnderTwoIntervalsAndEmptyRanges)
{
    const struct {
        const char* what;
        int32_t x1, x2;
        int32_t start, end;
    } cases[] = {
        {"a range of two intervals stays", 500, 520, 500, 520},
        {"one interval widens to two", 500, 510, 500, 520},
        {"two intervals past the data end end there", 995, 999, 980, 1000},
        {"a single point widens too", 500, 500, 500, 520},
        {"a wide range stays", 100, 900, 100, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZoomPlot z;
        ASSERT_TRUE(z.plot.ZoomTo(c.x1, c.x2, 0, 100, false));
        EXPECT_EQ(z.plot.extent.visibleStart, c.start);
        EXPECT_EQ(z.plot.extent.visibleEnd, c.end);
    }
}

TEST(PlotStateZoom, ZoomFullEmptiesTheHistoriesAndSaysWhetherAnythingMoved)
{
    ZoomPlot z;
    EXPECT_FALSE(z.plot.ZoomFull()) << "already showing everything";
    z.plot.ZoomTo(200, 600, 25, 75, false);
    // A full range given as 100 .. 0 must be put back in order as 0 .. 100 when ZoomFull restores
    // it.
    z.plot.GetSeriesAxis(1)->fullMinimum = 100;
    z.plot.GetSeriesAxis(1)->fullMaximum = 0;
    EXPECT_TRUE(z.plot.ZoomFull());
    EXPECT_FLOAT_EQ(z.Active().visibleMinimum, 0) << "a reversed full range is put the right way round";
    EXPECT_FLOAT_EQ(z.Active().visibleMaximum, 100);
    EXPECT_EQ(z.plot.extent.visibleStart, 0);
    EXPECT_EQ(z.plot.extent.visibleEnd, 1000);
    EXPECT_TRUE(z.Active().zoomStack.empty());
    EXPECT_TRUE(z.Other().zoomStack.empty());
    // Only the X range differs now, and ZoomFull still reports a change.
    z.plot.extent.visibleEnd = 900;
    EXPECT_TRUE(z.plot.ZoomFull()) << "an X range alone counts";

    PlotState empty;
    // A plot with no active series refuses to zoom and reports false.
    EXPECT_FALSE(empty.ZoomTo(0, 10, 0, 1, false)) << "no active series";
    EXPECT_FALSE(empty.IsZoomed());
}

TEST(PlotStateZoom, ScrollingKeepsTheSpans)
{
    ZoomPlot z;
    z.plot.xTicks.step = 100;
    z.plot.ZoomTo(200, 400, 20, 40, false);
    // The bar counts the visible X range in ticks of 100. Moving its value by 3 shifts 200 .. 400
    // by 300, to 500 .. 700.
    const HorizontalBar bar = MakeHorizontalBar(0, 1000, 200, 400, 100);
    EXPECT_FALSE(z.plot.ScrollX(bar, bar.bar.value)) << "the bar where it stands";
    ASSERT_TRUE(z.plot.ScrollX(bar, bar.bar.value + 3));
    EXPECT_EQ(z.plot.extent.visibleStart, 500);
    EXPECT_EQ(z.plot.extent.visibleEnd, 700);

    z.plot.GetSeriesAxis(1)->tickStep = 10;
    z.plot.GetSeriesAxis(0)->tickStep = 0;
    const VerticalBar vertical = MakeVerticalBar(0, 100, 20, 40, 10);
    // Lowering the vertical bar's value by 2 ticks of 10 raises the active range from 20 .. 40 to
    // 40 .. 60.
    z.plot.ScrollY(vertical.barMaximum, vertical.bar.value - 2);
    EXPECT_FLOAT_EQ(z.Active().visibleMinimum, 40);
    EXPECT_FLOAT_EQ(z.Active().visibleMaximum, 60);
    // The other axis has a tick step of 0 and stays at its zoomed 1200, a fifth of the way up its
    // range of 1000 .. 2000.
    EXPECT_FLOAT_EQ(z.Other().visibleMinimum, 1200) << "an axis without ticks stays";
}
