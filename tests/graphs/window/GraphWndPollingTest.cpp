/*
 * Tests how a graph window reloads data files that grow. PollDataFiles is called by hand, and the
 * fourth poll after the files grew swaps a freshly loaded series into the slot. GrowingFileSet
 * writes and extends the files, and ReloadWnd registers itself as the window's event sink to
 * record OnSeriesReplaced and ReprocessSeries calls. The tests check what carries over to the new
 * series, how a zoomed view moves on, and that a failed load or a busy window keeps the old
 * series. They also check how ownership is split between windows that share one series.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "datastore/records/WatchedFileList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/GrowingFileSet.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"

namespace {

constexpr int32_t kMarch1 = GrowingFileSet::kMarch1;

// Records the hooks a reload calls.
class ReloadWnd : public CGraphWnd, public IGraphWndEvents {
public:
    explicit ReloadWnd(const GraphWndSetup& setup) : CGraphWnd(setup) { SetEvents(this); }
    void OnSeriesReplaced(int slot, CGraphSeries* series) override { replaced.push_back({slot, series}); }
    // Records its arguments and the sample count without touching the values, so the reloaded
    // samples stay as loaded.
    void ReprocessSeries(SeriesValues& values, ChannelSetup&, bool averagingOn, int32_t averagingInterval, bool windowOn,
                         int32_t windowStart, int32_t windowEnd) override
    {
        reprocessed.push_back({averagingOn, averagingInterval, windowOn, windowStart, windowEnd, values.count});
    }
    std::vector<std::pair<int, CGraphSeries*>> replaced;
    struct Reprocess {
        bool averagingOn;
        int32_t interval;
        bool windowOn;
        int32_t start, end, count;
    };
    std::vector<Reprocess> reprocessed;
};

class GraphWndPollingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
    }

    // The window is never shown here, yet it still polls; AddSeries takes a share of the series.
    static std::unique_ptr<ReloadWnd> Window(std::shared_ptr<CGraphSeries> series, int xAxisMode = xAxisTime)
    {
        GraphWndSetup setup;
        setup.xAxisMode = xAxisMode;
        auto wnd = std::make_unique<ReloadWnd>(setup);
        wnd->resize(900, 500);
        int slot;
        wnd->Slots().AddSeries(series, slot);
        wnd->RescaleAxes();
        return wnd;
    }

    // Polls n times; true when the slot then holds another series than before.
    static bool ReloadedAfter(CGraphWnd& wnd, int polls)
    {
        CGraphSeries* before = wnd.Plot().GetSeries(0);
        for (int i = 0; i < polls; ++i) wnd.PollDataFiles();
        return wnd.Plot().GetSeries(0) != before;
    }
};

}  // namespace

TEST_F(GraphWndPollingTest, AGrownFileIsReloadedOnTheFourthPollWithEverythingTheFilesDoNotHold)
{
    GrowingFileSet set;
    std::shared_ptr<CGraphSeries> old = set.Load();
    auto wnd = Window(old);
    CWatchedFileList* watched = old->WatchedFiles();
    // State a user gave the series.
    ASSERT_EQ(wnd->Annotations().AddTextAnnotation("Burst", kMarch1 + 900 * 30, 70, -1), 0);
    // The limit lies below the minimum, so every sample is beyond it; status bit checks on the new
    // samples rely on this.
    const float below = old->Values().minimum - 1;
    old->SetLimitLine(0, below, true, "High");
    old->Values().timeMarkers[1].on = 1;
    old->Values().timeMarkers[1].label = "Valve";
    old->MeterReadings() = {{kMarch1 + 900 * 10, 1234.5}};
    old->Titles().parts[0] = "North zone";
    old->Values().name = "Inflow";
    old->Channel().unitName = "m3/h";
    old->Channel().unitFactor = 3.6f;
    old->Channel().unitOffset = 0.5f;
    old->Values().decimals = 2;
    old->Values().valueFormat = "%.2f";
    old->Channel().averagingOn = 1;
    old->Channel().dailyWindowOn = 1;
    old->Channel().dailyWindowStart = 3600;
    old->Channel().dailyWindowEnd = 7200;
    old->Channel().invertOn = 1;
    old->Channel().annotationsModified = 1;
    old->Channel().limitsModified = 1;

    // Grow(96) adds 96 samples to the 96 loaded, giving 192. The full end is kMarch1 + 900 + 192 ×
    // 900, because the first sample sits one interval after kMarch1.
    set.Grow(96);
    EXPECT_FALSE(ReloadedAfter(*wnd, 3)) << "polls 1 to 3 wait";
    EXPECT_EQ(wnd->Plot().GetSeriesValues(0)->count, 96);
    EXPECT_TRUE(ReloadedAfter(*wnd, 1));

    CGraphSeries& fresh = *wnd->Plot().GetSeries(0);
    const SeriesValues& v = fresh.Values();
    EXPECT_EQ(v.count, 192);
    EXPECT_EQ(wnd->Plot().extent.fullEnd, kMarch1 + 900 + 192 * 900);
    // A window showing everything before the reload shows the whole grown range afterwards.
    EXPECT_EQ(wnd->Plot().extent.visibleStart, wnd->Plot().extent.fullStart);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, wnd->Plot().extent.fullEnd);
    EXPECT_EQ(wnd->Plot().SharedSeries(0).use_count(), 2) << "held by the window (and by this copy) alone";
    // The watched file list object itself passes to the new series rather than a new list being
    // made.
    EXPECT_EQ(fresh.WatchedFiles(), watched) << "the watched files moved to the new series";
    EXPECT_EQ(wnd->Plot().GetSeriesAxis(0)->series, &fresh);

    ASSERT_EQ(v.annotations.size(), 1u);
    EXPECT_EQ(v.annotations[0].text, "Burst");
    EXPECT_EQ(v.limitLines[0].label, "High");
    EXPECT_EQ(v.limitLines[0].on, 1);
    EXPECT_FLOAT_EQ(v.limitLines[0].value, below);
    EXPECT_EQ(v.timeMarkers[1].label, "Valve");
    ASSERT_EQ(fresh.MeterReadings().size(), 1u);
    EXPECT_DOUBLE_EQ(fresh.MeterReadings()[0].reading, 1234.5);
    EXPECT_EQ(fresh.Titles().parts[0], "North zone");
    EXPECT_EQ(v.name, "Inflow");
    EXPECT_EQ(fresh.Channel().unitName, "m3/h");
    EXPECT_FLOAT_EQ(fresh.Channel().unitFactor, 3.6f);
    EXPECT_FLOAT_EQ(fresh.Channel().unitOffset, 0.5f);
    EXPECT_EQ(v.valueFormat, "%.2f");
    EXPECT_EQ(fresh.Channel().invertOn, 1);
    EXPECT_EQ(fresh.Channel().annotationsModified, 1) << "unsaved texts stay to be saved";
    EXPECT_EQ(fresh.Channel().limitsModified, 1);
    // The new samples are flagged against the kept line.
    EXPECT_NE(v.status.at(191) & statusBeyondLimit, 0);

    ASSERT_EQ(wnd->replaced.size(), 1u);
    EXPECT_EQ(wnd->replaced[0].first, 0);
    EXPECT_EQ(wnd->replaced[0].second, &fresh);
    ASSERT_EQ(wnd->reprocessed.size(), 1u);
    // ReprocessSeries is called once with the channel's averaging and daily window settings and
    // the new count of 192.
    const ReloadWnd::Reprocess& r = wnd->reprocessed[0];
    EXPECT_TRUE(r.averagingOn);
    EXPECT_EQ(r.interval, 900);
    EXPECT_TRUE(r.windowOn);
    EXPECT_EQ(r.start, 3600);
    EXPECT_EQ(r.end, 7200);
    EXPECT_EQ(r.count, 192);

    // Four more polls without growth must not reload.
    EXPECT_FALSE(ReloadedAfter(*wnd, 4)) << "nothing grew since";
}

TEST_F(GraphWndPollingTest, AZoomedWindowKeepsItsWidthAndYRangeMovedOnByTheNewSamples)
{
    GrowingFileSet set;
    auto wnd = Window(set.Load());
    // Zooms to samples 20 to 60, which is 36000 s wide, and to the middle half of the value range.
    const int32_t from = kMarch1 + 900 * 20, to = kMarch1 + 900 * 60;
    const SeriesValues& v = *wnd->Plot().GetSeriesValues(0);
    wnd->Zoom().ZoomTo(from, to, v.minimum + 0.25f * (v.maximum - v.minimum), v.minimum + 0.75f * (v.maximum - v.minimum));
    const SeriesAxis before = *wnd->Plot().GetSeriesAxis(-1);
    set.Grow(96);
    ASSERT_TRUE(ReloadedAfter(*wnd, 4));
    // After 96 new samples the view moves on by 96 × 900 = 86400 s, keeps its width, and keeps its
    // Y range within 1e-3.
    EXPECT_EQ(wnd->Plot().extent.visibleStart, from + 96 * 900);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, to + 96 * 900);
    const SeriesAxis& after = *wnd->Plot().GetSeriesAxis(-1);
    EXPECT_NEAR(after.visibleMinimum, before.visibleMinimum, 1e-3);
    EXPECT_NEAR(after.visibleMaximum, before.visibleMaximum, 1e-3);
    wnd->Zoom().ZoomOut();
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, wnd->Plot().extent.fullEnd) << "one step out shows everything";
}

TEST_F(GraphWndPollingTest, AFailedReloadKeepsTheOldSeries)
{
    GrowingFileSet set;
    std::shared_ptr<CGraphSeries> old = set.Load();
    auto wnd = Window(old);
    set.Grow(96);
    // After the header is broken the reload fails. The old series keeps its 96 samples and its
    // watched files, and no replacement is reported.
    set.BreakHeader();
    EXPECT_FALSE(ReloadedAfter(*wnd, 4));
    EXPECT_EQ(wnd->Plot().GetSeries(0), old.get());
    EXPECT_EQ(old->Values().count, 96);
    EXPECT_NE(old->WatchedFiles(), nullptr);
    EXPECT_EQ(old.use_count(), 2) << "held by the window and here";
    EXPECT_TRUE(wnd->replaced.empty());
}

TEST_F(GraphWndPollingTest, AHighRateWindowReloadsItsKindOfFile)
{
    // The `true` argument makes the set high-rate, and the reloaded series must keep that kind and
    // its 100 interval.
    GrowingFileSet set(true);
    auto wnd = Window(set.Load(), xAxisHighRate);
    set.Grow(96);
    ASSERT_TRUE(ReloadedAfter(*wnd, 4));
    EXPECT_EQ(wnd->Plot().GetSeries(0)->Kind(), seriesHighRate);
    EXPECT_EQ(wnd->Plot().GetSeriesValues(0)->count, 192);
    EXPECT_EQ(wnd->Plot().GetSeriesValues(0)->interval, 100);
}

TEST_F(GraphWndPollingTest, DragsMenusAndSwitchedOffPollingDeferTheReload)
{
    GrowingFileSet set;
    auto wnd = Window(set.Load());
    set.Grow(96);
    // Each of these dragging modes holds off the reload through four polls.
    for (int mode : {mouseZoomXYDragging, mouseTextDragging, mouseZoomXDragging, mouseLabelDragging,
                     mouseZoomYDragging, mouseRangeDragging}) {
        wnd->Interaction().MouseModes().SetMode(mode);
        EXPECT_FALSE(ReloadedAfter(*wnd, 4)) << mode;
    }
    wnd->Interaction().MouseModes().SetMode(mouseIdle);
    {
        // An open popup anywhere in the application also defers the reload.
        QMenu menu;
        menu.addAction("open");
        menu.popup(QPoint(0, 0));
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(ReloadedAfter(*wnd, 4));
        menu.close();
    }
    // A pollFiles value of 0 turns polling off for the series.
    wnd->Plot().GetSeriesValues(0)->pollFiles = 0;
    EXPECT_FALSE(ReloadedAfter(*wnd, 4));
    wnd->Plot().GetSeriesValues(0)->pollFiles = 1;
    // Polls made while deferred do not count, so three fresh polls still wait and the fourth
    // reloads.
    EXPECT_FALSE(ReloadedAfter(*wnd, 3)) << "the deferred polls did not count";
    EXPECT_TRUE(ReloadedAfter(*wnd, 1));
}

TEST_F(GraphWndPollingTest, TwoWindowsSharingASeriesEachKeepTheirCount)
{
    GrowingFileSet set;
    std::shared_ptr<CGraphSeries> shared = set.Load();
    auto first = Window(shared);
    auto second = Window(shared);
    // Three owners: the two windows and this test.
    ASSERT_EQ(shared.use_count(), 3) << "held by both windows and here";
    set.Grow(96);
    ASSERT_TRUE(ReloadedAfter(*first, 4));
    EXPECT_EQ(first->Plot().SharedSeries(0).use_count(), 2) << "the new series: the first window's (and this copy)";
    EXPECT_EQ(second->Plot().GetSeries(0), shared.get());
    EXPECT_EQ(shared.use_count(), 2) << "the second window's and this one";
    // After the first window reloads, the watched list belongs to its new series, and the old
    // series shared with the second window has none.
    EXPECT_EQ(shared->WatchedFiles(), nullptr) << "the list has one owner";
    // Closing both windows frees both series (the sanitizer reports a leak otherwise).
    first.reset();
    second.reset();
}

TEST_F(GraphWndPollingTest, AClockOfFiveHundredMillisecondsShowsTheGrowthAndTheScreenshotsShowBoth)
{
    GrowingFileSet set;
    std::shared_ptr<CGraphSeries> series = set.Load();
    auto wnd = Window(series);
    wnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    // The annotation and the limit line are set before the timer runs, so the final checks show
    // that both survive a timer-driven reload.
    ASSERT_EQ(wnd->Annotations().AddTextAnnotation("Burst", kMarch1 + 900 * 30, series->Values().maximum, -1), 0);
    series->SetLimitLine(1, series->Values().minimum + 5, true, "Lower limit");
    wnd->RescaleAxes();
    const char* shots = std::getenv("TARNEL_SCREENSHOTS");
    if (shots) wnd->grab().save(QString(shots) + "/graph-growing-before.png");

    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, wnd.get(), [&] { wnd->PollDataFiles(); });
    // At 500 ms a tick, four polls take about two seconds, well within the 10000 ms that qWaitFor
    // waits for the count to reach 192.
    clock.start(500);
    set.Grow(96);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wnd->Plot().GetSeriesValues(0)->count == 192; }, 10000));
    clock.stop();
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, wnd->Plot().extent.fullEnd);
    EXPECT_EQ(wnd->Plot().GetSeriesValues(0)->annotations.size(), 1u);
    EXPECT_EQ(wnd->Plot().GetSeriesValues(0)->limitLines[1].label, "Lower limit");
    if (shots) wnd->grab().save(QString(shots) + "/graph-growing-after.png");
}
