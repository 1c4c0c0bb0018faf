// The slot operations of a graph window without a window: which of them mark the ranges or
// the layout stale, growing the slots when they are full, and a fresh axis.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"

namespace {

// Builds a fresh time series of 10 samples every 60 s from 5000, so its end 5600 is 5000 + 10 ×
// 60. Its range 0 .. 4 is set directly, not taken from the values, which are all 1. A reset axis
// therefore shows up to 4. Each call returns a new series that the caller owns.
std::unique_ptr<CGraphSeries> Series()
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.start = 5000;
    v.interval = 60;
    v.count = 10;
    v.end = 5600;
    v.values.assign(10, 1.0f);
    v.minimum = 0;
    v.maximum = 4;
    return series;
}

// Stands for the window showing the plot: counts the stale ranges and layouts the slots mark.
struct CountingWindow {
    // Clears the bits it has read before counting them, so each mark is counted once. A stale
    // ranges bit counts as a rescale and a stale layout bit as a refresh. The plot is captured by
    // reference and must outlive its listener.
    void Watch(PlotState& plot)
    {
        plot.SetInvalidationListener([this, &plot] {
            const unsigned stale = plot.Stale();
            plot.ClearStale(stale);
            if (stale & staleParts::ranges) ++rescales;
            if (stale & staleParts::layout) ++refreshes;
        });
    }

    int rescales = 0;
    int refreshes = 0;
};

// The plot and options are declared before the slots because GraphSlots is built with references
// to both. The listener is hooked up in the constructor body, after every member exists, so each
// later mark reaches the counters.
struct Slots {
    PlotState plot;
    PlotOptions options;
    CountingWindow window;
    GraphSlots slots{plot, options};

    Slots() { window.Watch(plot); }

    // Goes through AddSeries so that the counting window sees every mark. The slot each call
    // reports is not kept.
    void Add(int count)
    {
        int slot;
        for (int i = 0; i < count; ++i) slots.AddSeries(Series(), slot);
    }
};

}  // namespace

TEST(GraphSlots, AddingAsksForARescaleOnlyWhenFullAndARefreshOnlyWhenGrown)
{
    struct Case {
        const char* name;
        int before;  // series already held
        int result;
        int slot;
        int slotCount;
        int shown;
        int rescales;
        int refreshes;
    };
    // Worked trace of the third case: the eight earlier adds fill the window, and the eighth
    // already counts one rescale. The ninth then grows the slots from 8 to 16 and adds a second
    // rescale and the only refresh, giving 2 and 1.
    const Case cases[] = {
        {"the first takes slot 0", 0, 0, 0, 8, 8, 0, 0},
        {"the eighth fills the window", 7, 1, 7, 8, 8, 1, 0},
        {"the ninth grows by eight and shows them all", 8, 0, 8, 16, 16, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so every counter starts at zero.
        Slots s;
        s.Add(c.before);
        // Starts at -1, so a call that never writes the slot fails the check against the expected
        // slot.
        int slot = -1;
        EXPECT_EQ(s.slots.AddSeries(Series(), slot), c.result);
        EXPECT_EQ(slot, c.slot);
        EXPECT_EQ(s.plot.ActiveSlot(), c.slot);
        EXPECT_EQ(s.plot.SlotCount(), c.slotCount);
        EXPECT_EQ(s.plot.ShownCount(), c.shown);
        EXPECT_EQ(s.window.rescales, c.rescales);
        EXPECT_EQ(s.window.refreshes, c.refreshes);
    }
}

TEST(GraphSlots, AGrownSlotTakesTheStyleOfItsNumber)
{
    Slots s;
    // Nine series grow the window to 16 slots, so slots 8 and 9 both exist to compare.
    s.Add(9);
    EXPECT_EQ(s.plot.StyleOf(8).colour, s.plot.StyleOf(0).colour);
    EXPECT_NE(s.plot.StyleOf(9).colour, s.plot.StyleOf(8).colour);
}

TEST(GraphSlots, ResettingAnAxisForgetsItsZoomAndRescalesOnlyWhenAsked)
{
    Slots s;
    s.Add(3);
    s.plot.GetSeriesAxis(0)->zoomStack.push_back({});
    s.plot.GetSeriesAxis(0)->visibleMaximum = 2;

    // After three adds the active slot is 2, the last one added. A reset with both flags false
    // only clears the zoom and restores the series' maximum of 4.
    s.slots.ResetAxis(0, false, false);
    EXPECT_TRUE(s.plot.GetSeriesAxis(0)->zoomStack.empty());
    EXPECT_FLOAT_EQ(s.plot.GetSeriesAxis(0)->visibleMaximum, 4);
    EXPECT_EQ(s.plot.ActiveSlot(), 2);
    EXPECT_EQ(s.window.rescales, 0);

    s.slots.ResetAxis(0, true, true);
    EXPECT_EQ(s.plot.ActiveSlot(), 0);
    EXPECT_EQ(s.window.rescales, 1);

    // With three series in eight slots, none of these calls changes the active slot or adds a
    // rescale, even with both flags true.
    for (int slot : {-1, 5, 8, 100}) s.slots.ResetAxis(slot, true, true);
    EXPECT_EQ(s.plot.ActiveSlot(), 0) << "an empty, active-meaning or unknown slot is left alone";
    EXPECT_EQ(s.window.rescales, 1);
}

TEST(GraphSlots, ResettingAnAxisReordersHeldSlotsTheOrderListLost)
{
    Slots s;
    s.Add(3);
    // Slot 1 holds a series that the order list lacks.
    s.plot.ReleaseSlot(1);
    s.plot.Replace(1, Series());
    ASSERT_EQ(std::count(s.plot.Order().begin(), s.plot.Order().end(), 1), 0);

    s.slots.ResetAxis(0, false, false);
    // The expected order puts the series the list lacked first, then slot 2, and the reset slot 0
    // last.
    EXPECT_EQ(s.plot.Order()[0], 1);
    EXPECT_EQ(s.plot.Order()[1], 2);
    EXPECT_EQ(s.plot.Order()[2], 0);
}

TEST(GraphSlots, ValueAndXYModesCountASeriesFromZeroWhenItsAxisIsReset)
{
    for (int mode : {xAxisTime, xAxisHighRate, xAxisValue, xAxisXY}) {
        SCOPED_TRACE(mode);
        Slots s;
        // The mode is set before the series is added, as SetXAxisMode is checked below to refuse a
        // change once a series is held.
        s.plot.xAxisMode = mode;
        s.Add(1);
        s.slots.ResetAxis(0, false, false);
        const SeriesValues& v = *s.plot.GetSeriesValues(0);
        const bool counted = mode == xAxisValue || mode == xAxisXY;
        EXPECT_EQ(v.start, counted ? 0 : 5000);
        EXPECT_EQ(v.interval, counted ? 1 : 60);
        // In the counted modes the reset renumbers the samples 0, 1, 2 ..., so the end equals the
        // count of 10. The time modes keep 5000, 60 and 5600.
        EXPECT_EQ(v.end, counted ? 10 : 5600);
    }
}

TEST(GraphSlots, OnlyAChangedShownCountRescalesAndRefreshes)
{
    struct Case {
        int n;
        int shown;
        int axes;
        int calls;
    };
    // Fields are the requested count, the shown count, the axis count and the expected calls. Two
    // series are held in eight slots, all shown. The count 0 becomes 1 and 40 becomes 8. The count
    // 3 gives only 2 axes. Asking for 8 or 40 leaves 8 shown and marks nothing.
    const Case cases[] = {{8, 8, 2, 0}, {0, 1, 1, 1}, {1, 1, 1, 1}, {3, 3, 2, 1}, {40, 8, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Slots s;
        s.Add(2);
        s.slots.SetShownSeriesCount(c.n);
        EXPECT_EQ(s.plot.ShownCount(), c.shown);
        EXPECT_EQ(s.plot.AxisCount(), c.axes);
        EXPECT_EQ(s.window.rescales, c.calls);
        EXPECT_EQ(s.window.refreshes, c.calls);
    }
}

TEST(GraphSlots, TheXAxisModeChangesOnlyInAnEmptyWindowAndXYTurnsSnappingOff)
{
    Slots s;
    s.options.snapToSamples = true;
    // The call returns 1 while the window is empty. Value mode keeps snapping on, and only XY
    // turns it off.
    EXPECT_EQ(s.slots.SetXAxisMode(xAxisValue), 1);
    EXPECT_TRUE(s.options.snapToSamples);
    EXPECT_EQ(s.slots.SetXAxisMode(xAxisXY), 1);
    EXPECT_EQ(s.plot.xAxisMode, xAxisXY);
    EXPECT_FALSE(s.options.snapToSamples);

    s.Add(1);
    // With a series held the call returns 0 and the mode stays XY.
    EXPECT_EQ(s.slots.SetXAxisMode(xAxisTime), 0);
    EXPECT_EQ(s.plot.xAxisMode, xAxisXY);
}
