// The scroll bars of a graph window on a bare widget: shown for a zoomed plot state and
// hidden for a whole one, the client rectangle they leave, and moves handed on only when the
// user makes them.
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/interaction/GraphScrollBars.h"
#include "graphs/window/plot/PlotState.h"
#include "support/QtApp.h"

namespace {

// One day; the extent spans 0 to kDay with hourly X ticks.
constexpr int32_t kDay = 86400;

// Collects the positions handed to the two move callbacks.
struct Moves {
    std::vector<int> horizontal;
    std::vector<int> vertical;
};

// A day of quarter-hour samples from 0 to 100, its axis ticked every 10.
std::unique_ptr<CGraphSeries> DaySeries()
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.start = 0;
    v.interval = 900;
    v.count = 96;
    v.values.assign(96, 50.0f);
    v.minimum = 0;
    v.maximum = 100;
    return series;
}

class GraphScrollBarsTest : public ::testing::Test {
protected:
    // The window is 400 by 300. The axis tick step of 10 and the X tick step of 3600 are the steps
    // the expected bars are built with.
    void SetUp() override
    {
        window.resize(400, 300);
        plot.Place(plot.FreeSlot(), DaySeries());
        SeriesAxis& axis = *plot.GetSeriesAxis(-1);
        axis.tickStep = 10;
        plot.extent = {0, kDay, 0, kDay, 0};
        plot.xTicks.step = 3600;
    }

    // QApplication must exist before the QWidget, which is why it is declared first.
    QApplication& app = TestApp();
    QWidget window;
    PlotState plot;
    Moves moves;
    // Each bar's move is recorded in its own list.
    GraphScrollBars bars{window, [this](int q) { moves.horizontal.push_back(q); },
                         [this](int q) { moves.vertical.push_back(q); }};
};

}  // namespace

TEST_F(GraphScrollBarsTest, AWholePlotShowsNoBarsAndKeepsTheWholeWindow)
{
    // A plot showing its whole range keeps both bars hidden. Show returns false because nothing
    // changed, and the client area stays the whole window.
    EXPECT_FALSE(bars.Show(plot));
    EXPECT_TRUE(bars.Horizontal().isHidden());
    EXPECT_TRUE(bars.Vertical().isHidden());
    EXPECT_EQ(bars.ClientRect(), (GraphRect{0, 0, 400, 300}));
}

TEST_F(GraphScrollBarsTest, AZoomedPlotShowsBothBarsOnceAndTheClientAreaShrinksByThem)
{
    plot.extent.visibleStart = 6 * 3600;
    plot.extent.visibleEnd = 12 * 3600;
    SeriesAxis& axis = *plot.GetSeriesAxis(-1);
    axis.visibleMinimum = 20;
    axis.visibleMaximum = 60;

    // The first Show on a zoomed plot makes the bars appear and returns true. A second Show with
    // nothing new returns false.
    EXPECT_TRUE(bars.Show(plot)) << "the bars appear";
    EXPECT_FALSE(bars.Show(plot)) << "nothing more changes";
    // The expected horizontal bar comes from MakeHorizontalBar with the same extent, view and
    // step, so the widget must carry exactly those numbers.
    const ScrollBarState expected = MakeHorizontalBar(0, kDay, 6 * 3600, 12 * 3600, 3600).bar;
    EXPECT_EQ(bars.Horizontal().minimum(), expected.minimum);
    EXPECT_EQ(bars.Horizontal().maximum(), expected.maximum);
    EXPECT_EQ(bars.Horizontal().pageStep(), expected.pageStep);
    EXPECT_EQ(bars.Horizontal().value(), expected.value);
    // The base start is the visible start, 6 hours in.
    EXPECT_EQ(bars.HorizontalState().baseStart, 6 * 3600);
    EXPECT_EQ(bars.VerticalMaximum(), MakeVerticalBar(0, 100, 20, 60, 10).barMaximum);
    EXPECT_FALSE(bars.Vertical().isHidden());

    const GraphRect client = bars.ClientRect();
    // The client area loses the vertical bar's hinted width on the right and the horizontal bar's
    // hinted height at the bottom.
    EXPECT_EQ(client.right, 400 - bars.Vertical().sizeHint().width());
    EXPECT_EQ(client.bottom, 300 - bars.Horizontal().sizeHint().height());
    // After Place, the bars sit just outside the client area.
    bars.Place(client);
    EXPECT_EQ(bars.Vertical().geometry().left(), client.right);
    EXPECT_EQ(bars.Horizontal().geometry().top(), client.bottom);

    plot.extent.visibleStart = 0;
    plot.extent.visibleEnd = kDay;
    axis.visibleMinimum = 0;
    axis.visibleMaximum = 100;
    // Back to the whole range, Show returns true again because the bars hide, and the client area
    // is the whole window.
    EXPECT_TRUE(bars.Show(plot)) << "the bars go again";
    EXPECT_EQ(bars.ClientRect(), (GraphRect{0, 0, 400, 300}));
}

TEST_F(GraphScrollBarsTest, OnlyTheUsersMovesAreHandedOn)
{
    plot.extent.visibleStart = 0;
    plot.extent.visibleEnd = 6 * 3600;
    plot.GetSeriesAxis(-1)->visibleMaximum = 40;
    bars.Show(plot);
    plot.extent.visibleStart = 12 * 3600;
    plot.extent.visibleEnd = 18 * 3600;
    bars.Show(plot);
    // Moving the view twice through Show sets the bar each time but hands on no move.
    EXPECT_TRUE(moves.horizontal.empty()) << "setting a bar is no move";

    const int before = bars.Horizontal().value();
    // triggerAction acts as the user would. The horizontal move is handed on as one step past the
    // old value, and the vertical one once.
    bars.Horizontal().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bars.Vertical().triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(moves.horizontal, std::vector<int>{before + 1});
    EXPECT_EQ(moves.vertical.size(), 1u);
}
