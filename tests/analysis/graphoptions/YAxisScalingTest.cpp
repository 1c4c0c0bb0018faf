// Manual and automatic value axes: the dialog's OK, the range a manual axis shows, and a
// manual scale that outlives a reload of a grown file.
#include <gtest/gtest.h>

#include "analysis/graphoptions/YAxisScaling.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

// ApplyYAxisScaling takes the manual flag and the two limits in stored units. It returns false
// only when manual limits are equal.
TEST(YAxisScalingOk, StoresTheChoiceAndOrderedLimits)
{
    SeriesAxis axis(nullptr);
    EXPECT_TRUE(ApplyYAxisScaling(axis, true, 50, 10)) << "a maximum below the minimum swaps";
    EXPECT_EQ(axis.autoScale, 0);
    EXPECT_EQ(axis.manualMinimum, 10);
    EXPECT_EQ(axis.manualMaximum, 50);

    EXPECT_FALSE(ApplyYAxisScaling(axis, true, 7, 7)) << "equal manual limits";
    // A refused call leaves the earlier manual limits in place.
    EXPECT_EQ(axis.manualMinimum, 10);

    // Automatic scaling accepts equal limits and still stores them as the manual pair.
    EXPECT_TRUE(ApplyYAxisScaling(axis, false, 7, 7)) << "a flat series goes back to automatic";
    EXPECT_EQ(axis.autoScale, 1);
    EXPECT_EQ(axis.manualMinimum, 7);
    EXPECT_EQ(axis.manualMaximum, 7);
}

TEST(YAxisScalingWindow, ManualAxisShowsItsLimitsUnpadded)
{
    TestApp();
    CDataGraphWnd wnd;
    wnd.resize(500, 300);
    // Shown in degrees Fahrenheit: factor 1.8, offset 32.
    std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(96, 20, 4, "Temperature", "F");
    series->Channel().unitFactor = 1.8f;
    series->Channel().unitOffset = 32.0f;
    int slot = -1;
    wnd.Slots().AddSeries(series, slot);
    wnd.RescaleAxes();
    SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(-1);
    // 32 F and 122 F convert back to 0 and 50 in stored units.
    const float manualMinimum = wnd.Presentation().FromDisplayValue(32.0f, -1),
                manualMaximum = wnd.Presentation().FromDisplayValue(122.0f, -1);
    ASSERT_TRUE(ApplyYAxisScaling(axis, true, manualMinimum, manualMaximum));
    // ResetYZoom makes the visible range follow the newly stored full range.
    wnd.Zoom().ResetYZoom();
    EXPECT_NEAR(axis.fullMinimum, 0.0f, 1e-4);
    EXPECT_NEAR(axis.fullMaximum, 50.0f, 1e-4);
    EXPECT_NEAR(axis.visibleMinimum, 0.0f, 1e-4);
    EXPECT_NEAR(axis.visibleMaximum, 50.0f, 1e-4);

    ASSERT_TRUE(ApplyYAxisScaling(axis, false, manualMinimum, manualMaximum));
    wnd.Zoom().ResetYZoom();
    // Back on automatic, the range comes from the series' values with padding, so it exceeds the
    // series maximum yet stays under the manual 50.
    EXPECT_LT(axis.fullMaximum, 50.0f) << "automatic again: the series' range, padded";
    EXPECT_GT(axis.fullMaximum, series->Values().maximum);
}

}  // namespace
