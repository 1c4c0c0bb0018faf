// A pane graph window following a logger file set that grows while it is shown.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "support/EnglishWords.h"
#include "support/GrowingFileSet.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"

namespace {

constexpr int32_t kMarch1 = GrowingFileSet::kMarch1;

class PaneGrowingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
    }

    // Builds a 900 by 500 pane in the given x-axis mode, installs the series into a slot the call
    // chooses (starting from -1), and rescales so every test begins from a fitted view. The
    // install result must not be 2.
    static std::unique_ptr<CPaneGraphWnd> Pane(std::shared_ptr<CGraphSeries> series, int xAxisMode = xAxisTime)
    {
        auto pane = std::make_unique<CPaneGraphWnd>(nullptr, PaneSettings{});
        pane->Slots().SetXAxisMode(xAxisMode);
        pane->resize(900, 500);
        int slot = -1;
        EXPECT_NE(pane->InstallSeries(series, slot), 2);
        pane->RescaleAxes();
        return pane;
    }

    // Polls n times; true when slot 0 then holds another series than before.
    static bool ReloadedAfter(CGraphWnd& wnd, int polls)
    {
        // A reload puts a new series object into slot 0, so comparing pointers before and after
        // the polls detects it without looking at the data.
        CGraphSeries* before = wnd.Plot().GetSeries(0);
        for (int i = 0; i < polls; ++i) wnd.PollDataFiles();
        return wnd.Plot().GetSeries(0) != before;
    }

    // Held for the whole of each test, so it covers everything the test creates.
    ScopedEnglishWords words_;
};

}  // namespace

// Growing the file set is not picked up on the first three polls, only on the fourth. Everything
// the user added before the growth must then be on the new series.
TEST_F(PaneGrowingFileTest, APaneShowsTheNewSamplesOnTheFourthPollAndKeepsWhatTheUserGave)
{
    GrowingFileSet set;
    std::shared_ptr<CGraphSeries> series = set.Load();
    auto pane = Pane(series);
    // The annotation sits 30 intervals of 900 seconds after kMarch1, at value 70.
    ASSERT_EQ(pane->Annotations().AddTextAnnotation("Burst", kMarch1 + 900 * 30, 70, -1), 0);
    series->SetLimitLine(1, series->Values().minimum + 5, true, "Lower limit");
    series->MeterReadings() = {{kMarch1 + 900 * 10, 1234.5}};
    series->Channel().unitName = "m3/h";
    // With a factor of 3.6, a stored 10 is shown as 36, as checked below.
    series->Channel().unitFactor = 3.6f;
    pane->RescaleAxes();

    set.Grow(96);
    EXPECT_FALSE(ReloadedAfter(*pane, 3));
    ASSERT_TRUE(ReloadedAfter(*pane, 1));
    const CGraphSeries& fresh = *pane->Plot().GetSeries(0);
    // The 96 samples loaded at first plus the 96 new ones.
    EXPECT_EQ(fresh.Values().count, 192);
    EXPECT_EQ(pane->Plot().extent.visibleStart, pane->Plot().extent.fullStart);
    // Samples start one 900-second interval after kMarch1, so 192 samples end at kMarch1 + 900 +
    // 192 * 900.
    EXPECT_EQ(pane->Plot().extent.visibleEnd, kMarch1 + 900 + 192 * 900);
    ASSERT_EQ(fresh.Values().annotations.size(), 1u);
    EXPECT_EQ(fresh.Values().annotations[0].text, "Burst");
    EXPECT_EQ(fresh.Values().limitLines[1].label, "Lower limit");
    ASSERT_EQ(fresh.MeterReadings().size(), 1u);
    EXPECT_EQ(pane->Presentation().GetUnitsText(0), "m3/h");
    EXPECT_FLOAT_EQ(pane->Presentation().ToDisplayValue(10, 0), 36);
    EXPECT_NE(pane->GetChannelSetup(0), nullptr);
    // The pane must hand out the fresh series' channel, not the one from before the reload.
    EXPECT_EQ(pane->GetChannelSetup(0), &fresh.Channel());

    // Zoomed: the same width and Y range, moved on by the 96 new intervals.
    const int32_t from = kMarch1 + 900 * 100, to = kMarch1 + 900 * 150;
    const SeriesValues& v = fresh.Values();
    // Zooms to samples 100 to 150 and narrows Y by 2 at each end, so the view is neither full nor
    // auto-fitted.
    pane->Zoom().ZoomTo(from, to, v.minimum + 2, v.maximum - 2);
    // A copy, because the reload replaces the axis the pointer refers to.
    const SeriesAxis zoomed = *pane->Plot().GetSeriesAxis(0);
    set.Grow(96);
    ASSERT_TRUE(ReloadedAfter(*pane, 4));
    // 96 intervals of 900 seconds move both ends by 86,400 seconds.
    EXPECT_EQ(pane->Plot().extent.visibleStart, from + 96 * 900);
    EXPECT_EQ(pane->Plot().extent.visibleEnd, to + 96 * 900);
    EXPECT_NEAR(pane->Plot().GetSeriesAxis(0)->visibleMinimum, zoomed.visibleMinimum, 1e-3);
    EXPECT_NEAR(pane->Plot().GetSeriesAxis(0)->visibleMaximum, zoomed.visibleMaximum, 1e-3);
}

TEST_F(PaneGrowingFileTest, AManuallyScaledAxisKeepsItsLimitsThroughAReload)
{
    GrowingFileSet set;
    auto pane = Pane(set.Load());
    SeriesAxis& axis = *pane->Plot().GetSeriesAxis(0);
    // Switches autoscaling off so that the manual limits set below apply.
    axis.autoScale = 0;
    axis.manualMinimum = -40;
    axis.manualMaximum = 400;
    // Resetting the Y zoom copies the manual limits into the full range, which the next line
    // checks.
    pane->Zoom().ResetYZoom();
    ASSERT_EQ(axis.fullMaximum, 400);

    set.Grow(96);
    ASSERT_TRUE(ReloadedAfter(*pane, 4));
    const SeriesAxis& reloaded = *pane->Plot().GetSeriesAxis(0);
    EXPECT_EQ(reloaded.autoScale, 0);
    EXPECT_EQ(reloaded.fullMinimum, -40);
    EXPECT_EQ(reloaded.fullMaximum, 400);
    EXPECT_EQ(reloaded.visibleMaximum, 400);
}

TEST_F(PaneGrowingFileTest, FailedReloadsHighRatePanesDragsAndSharedSeries)
{
    {
        GrowingFileSet set;
        std::shared_ptr<CGraphSeries> series = set.Load();
        auto pane = Pane(series);
        set.Grow(96);
        // With the header broken, the reload fails.
        set.BreakHeader();
        EXPECT_FALSE(ReloadedAfter(*pane, 4)) << "a failed reload keeps the old series";
        // The pane still holds the very object it was given.
        EXPECT_EQ(pane->Plot().GetSeries(0), series.get());
    }
    {
        GrowingFileSet set(true);
        auto pane = Pane(set.Load(), xAxisHighRate);
        set.Grow(96);
        ASSERT_TRUE(ReloadedAfter(*pane, 4)) << "a high-rate pane reloads";
        EXPECT_EQ(pane->Plot().GetSeriesValues(0)->count, 192);
    }
    {
        GrowingFileSet set;
        auto pane = Pane(set.Load());
        set.Grow(96);
        // While a text drag is in progress, polling must not swap the series under it.
        pane->Interaction().MouseModes().SetMode(mouseTextDragging);
        EXPECT_FALSE(ReloadedAfter(*pane, 4)) << "a drag defers the reload";
        pane->Interaction().MouseModes().SetMode(mouseIdle);
        // Once idle again, four polls are enough, as in an undisturbed pane.
        EXPECT_TRUE(ReloadedAfter(*pane, 4));
    }
    {
        GrowingFileSet set;
        std::shared_ptr<CGraphSeries> shared = set.Load();
        auto first = Pane(shared);
        auto second = Pane(shared);
        set.Grow(96);
        ASSERT_TRUE(ReloadedAfter(*first, 4));
        EXPECT_EQ(second->Plot().GetSeries(0), shared.get());
        // The first pane has released its reference by reloading, so only two owners remain.
        EXPECT_EQ(shared.use_count(), 2) << "the second pane's and this one";
        // Both panes close without leaking either series (the sanitizer checks).
    }
}

TEST_F(PaneGrowingFileTest, AFiveHundredMillisecondClockShowsTheFileGrowing)
{
    GrowingFileSet set;
    auto pane = Pane(set.Load());
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    QTimer clock;
    // Polls every 500 ms. The fourth poll reloads, so each growth shows after about two seconds,
    // well inside the 10-second wait.
    QObject::connect(&clock, &QTimer::timeout, pane.get(), [&] { pane->PollDataFiles(); });
    clock.start(500);
    int grown = 0;
    // The file grows twice while the clock runs; QTRY_VERIFY returns early when it fails.
    for (int round = 1; round <= 2; ++round) {
        set.Grow(96);
        // Wrapping the wait in a lambda confines its early return to the lambda, so the loop goes
        // on and grown counts only the rounds that succeeded.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(pane->Plot().GetSeriesValues(0)->count == 96 + 96 * round, 10000);
            ++grown;
        }();
    }
    EXPECT_EQ(grown, 2);
    // An unzoomed view follows the file, so its end moves with the full range.
    EXPECT_EQ(pane->Plot().extent.visibleEnd, pane->Plot().extent.fullEnd);
}
