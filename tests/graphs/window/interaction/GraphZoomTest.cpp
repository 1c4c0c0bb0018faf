// The zooms of a graph window without a window: which changes mark the layout stale, the step out
// that falls back to a full view, and the Y reset that keeps the time range.
#include <gtest/gtest.h>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"

namespace {

std::unique_ptr<CGraphSeries> Series(float minimum, float maximum)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.start = 0;
    v.interval = 10;
    v.count = 100;
    v.end = 1000;
    v.values.assign(100, minimum);
    v.minimum = minimum;
    v.maximum = maximum;
    return series;
}

// Stands for the window showing the plot: counts the stale layouts and ranges the zooms mark
// and, as the window does, rescales stale ranges at once, which zooms full.
struct CountingWindow {
    void Watch(PlotState& plot, GraphZoom& zoom)
    {
        plot.SetInvalidationListener([this, &plot, &zoom] {
            const unsigned stale = plot.Stale();
            plot.ClearStale(stale);
            if (stale & staleParts::layout) ++afterZooms;
            if (stale & staleParts::ranges) {
                ++rescales;
                zoom.ZoomFull();
            }
        });
    }

    int rescales = 0;
    int afterZooms = 0;
};

// One series over 0 .. 100, X over 0 .. 1000 in steps of 10.
struct ZoomedPlot {
    PlotState plot;
    PlotOptions options;
    CountingWindow window;
    GraphZoom zoom{plot, options};
    ZoomedPlot()
    {
        plot.Place(0, Series(0, 100));
        plot.extent = {0, 1000, 0, 1000, 0};
        window.Watch(plot, zoom);
    }
    const SeriesAxis& Axis() const { return *plot.GetSeriesAxis(0); }
};

}  // namespace

TEST(GraphZoom, OnlyAChangeAsksForARepaintAndAStepOutPastTheHistoryShowsAll)
{
    ZoomedPlot z;
    z.zoom.ZoomFull();
    EXPECT_EQ(z.window.afterZooms, 0) << "already showing everything";
    z.zoom.ZoomOut();
    EXPECT_EQ(z.window.afterZooms, 0) << "no history and nothing to widen";

    z.zoom.ZoomTo(200, 600, 25, 75);
    EXPECT_EQ(z.window.afterZooms, 1);
    z.zoom.ZoomTo(300, 400, 40, 60);
    z.zoom.ZoomOut();
    EXPECT_EQ(z.window.afterZooms, 3);
    EXPECT_EQ(z.plot.extent.visibleStart, 200);
    EXPECT_EQ(z.plot.extent.visibleEnd, 600);

    z.plot.GetSeriesAxis(0)->zoomStack.clear();
    z.zoom.ZoomOut();
    EXPECT_EQ(z.window.afterZooms, 4) << "a zoomed view without history goes full";
    EXPECT_EQ(z.plot.extent.visibleStart, 0);
    EXPECT_EQ(z.plot.extent.visibleEnd, 1000);
    EXPECT_FLOAT_EQ(z.Axis().visibleMaximum, 100);
}

TEST(GraphZoom, ResettingYRescalesAndKeepsTheTimeRange)
{
    ZoomedPlot z;
    z.zoom.ZoomTo(200, 600, 25, 75);
    z.zoom.ResetYZoom();
    EXPECT_EQ(z.window.rescales, 1);
    EXPECT_EQ(z.plot.extent.visibleStart, 200);
    EXPECT_EQ(z.plot.extent.visibleEnd, 600);
    EXPECT_FLOAT_EQ(z.Axis().visibleMinimum, 0);
    EXPECT_FLOAT_EQ(z.Axis().visibleMaximum, 100);
}
