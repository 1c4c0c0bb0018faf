// What a poll of growing data files decides, on a plot model without a window: which slots
// grew, the scales and zoom kept across a reload, and the series read again.
#include <gtest/gtest.h>

#include <memory>

#include "datastore/records/WatchedFileList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GrowingFilePoll.h"
#include "graphs/window/plot/PlotState.h"
#include "support/GrowingFileSet.h"

namespace {

// Builds plots from GrowingFileSet series, appends samples to their files, and checks what
// GrowingFilePoll and ReadSeriesAgain decide next. A poll object is made afresh for every poll,
// yet growth is reported only by the fourth poll that sees it, so the count of polls must live
// outside the poll object. The second test then runs a reload step by step: read again, replace
// the slot, reset its axis, and ask the poll object, built before the reset, to restore the scale
// and the zoom.
constexpr int32_t kMarch1 = GrowingFileSet::kMarch1;

// Polls a fresh GrowingFilePoll n times; the slots the last one found grown.
std::vector<int> GrownAfter(const PlotState& plot, int polls)
{
    std::vector<int> grown;
    // Only the last poll's answer is returned; the earlier polls still matter, because each one
    // counts toward the four polls a file needs.
    for (int i = 0; i < polls; ++i) grown = GrowingFilePoll(plot).GrownSlots();
    return grown;
}

// A series without files: polling passes it by.
std::unique_ptr<CGraphSeries> Unwatched()
{
    // A count of zero and no watched files: polls never report it, and ReadSeriesAgain gives null
    // for it.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    series->Values().count = 0;
    return series;
}

}  // namespace

TEST(GrowingFilePoll, OnlyWatchedPolledSlotsWhoseFilesGrewAreReadAgain)
{
    GrowingFileSet first, second;
    PlotState plot;
    // Slot 0 has no files, so only slots 1 and 2 can ever be reported.
    plot.Place(0, Unwatched());
    plot.Place(1, first.Load());
    plot.Place(2, second.Load());
    EXPECT_TRUE(GrownAfter(plot, 4).empty()) << "nothing grew";

    first.Grow(96);
    second.Grow(96);
    // Slot 2 stops polling after its file grew, while slot 1 keeps polling.
    plot.GetSeries(2)->Values().pollFiles = 0;
    EXPECT_TRUE(GrownAfter(plot, 3).empty()) << "a file must show its new time on four polls";
    // The fourth poll since the growth finds only slot 1, because slot 2 took part in none of
    // those four polls.
    EXPECT_EQ(GrownAfter(plot, 1), (std::vector<int>{1}));
    EXPECT_TRUE(GrownAfter(plot, 4).empty()) << "nothing grew since";

    // Turning polling back on does not credit slot 2 with the polls it sat out: three more polls
    // pass before the fourth reports it.
    plot.GetSeries(2)->Values().pollFiles = 1;
    EXPECT_TRUE(GrownAfter(plot, 3).empty()) << "polls of a series that does not poll did not count";
    EXPECT_EQ(GrownAfter(plot, 1), (std::vector<int>{2}));
}

TEST(GrowingFilePoll, AReloadKeepsTheManualScalesAndMovesAZoomOnByTheNewSamples)
{
    GrowingFileSet set;
    PlotState plot;
    plot.Place(0, set.Load());
    plot.Place(1, Unwatched());
    plot.MoveToFront(0);
    plot.RescaleRanges(false, false);
    plot.ZoomFull();
    plot.GetSeriesAxis(0)->autoScale = 0;
    plot.GetSeriesAxis(0)->manualMinimum = 10;
    plot.GetSeriesAxis(0)->manualMaximum = 90;
    // The zoom spans 20 to 60 steps of 900 past kMarch1; after Grow(96), the expected zoom is this
    // span moved on by 96 such steps.
    const int32_t from = kMarch1 + 900 * 20, to = kMarch1 + 900 * 60;
    ASSERT_TRUE(plot.ZoomTo(from, to, 55, 65, false));
    // The visible vertical range this zoom set, which ZoomAfterReload must give back unchanged.
    const float minimum = plot.GetSeriesAxis(0)->visibleMinimum, maximum = plot.GetSeriesAxis(0)->visibleMaximum;

    set.Grow(96);
    // Each temporary poll counts toward the four; only the fourth is kept, since the scale and
    // zoom it restores later are the ones it saw when it was built.
    for (int i = 0; i < 3; ++i) GrowingFilePoll{plot};
    const GrowingFilePoll poll(plot);
    ASSERT_EQ(poll.GrownSlots(), (std::vector<int>{0}));

    std::unique_ptr<CGraphSeries> fresh = ReadSeriesAgain(*plot.GetSeries(0), SeriesSettings{}, xAxisTime);
    ASSERT_NE(fresh, nullptr);
    plot.Replace(0, std::move(fresh));
    // Resetting the axis wipes the manual scale, so the values KeepScale restores can only come
    // from the poll.
    plot.ResetAxis(0);
    EXPECT_EQ(plot.GetSeriesAxis(0)->autoScale, 1) << "a new axis scales itself";
    poll.KeepScale(plot, 0);
    EXPECT_EQ(plot.GetSeriesAxis(0)->autoScale, 0);
    EXPECT_EQ(plot.GetSeriesAxis(0)->manualMinimum, 10);
    EXPECT_EQ(plot.GetSeriesAxis(0)->manualMaximum, 90);
    // These slots are outside the plot; the test asks only that the calls return.
    poll.KeepScale(plot, 7);
    poll.KeepScale(plot, -1);

    const auto zoom = poll.ZoomAfterReload(plot);
    ASSERT_TRUE(zoom.has_value());
    // Both ends move on by 96 × 900 = 86400, so the width is kept: from kMarch1 + 18000 to kMarch1
    // + 140400.
    EXPECT_EQ(zoom->from, from + 96 * 900);
    EXPECT_EQ(zoom->to, to + 96 * 900);
    EXPECT_FLOAT_EQ(zoom->minimum, minimum);
    EXPECT_FLOAT_EQ(zoom->maximum, maximum);

    // With the full view shown before the growth, the poll has no zoom to carry forward.
    plot.ZoomFull();
    set.Grow(96);
    for (int i = 0; i < 3; ++i) GrowingFilePoll{plot};
    const GrowingFilePoll unzoomed(plot);
    ASSERT_EQ(unzoomed.GrownSlots(), (std::vector<int>{0}));
    EXPECT_FALSE(unzoomed.ZoomAfterReload(plot).has_value()) << "a window showing everything shows everything";
}

TEST(GrowingFilePoll, ReadingAgainKeepsWhatTheFilesDoNotHoldOrFailsWithoutTouchingTheOld)
{
    GrowingFileSet set;
    std::unique_ptr<CGraphSeries> old(set.Load());
    // These values are set by hand and are not in the files, so the fresh series can only get them
    // by copying from the old one.
    old->Values().name = "Inflow";
    old->Values().annotations.push_back({});
    old->Values().annotations[0].text = "Burst";
    old->Channel().unitName = "m3/h";
    old->Channel().annotationsModified = 1;
    // The raw pointer is kept to check that the same list is handed over rather than rebuilt.
    CWatchedFileList* watched = old->WatchedFiles();
    set.Grow(96);

    std::unique_ptr<CGraphSeries> fresh = ReadSeriesAgain(*old, SeriesSettings{}, xAxisTime);
    ASSERT_NE(fresh, nullptr);
    // The 96 samples loaded at first plus the 96 grown.
    EXPECT_EQ(fresh->Values().count, 192);
    EXPECT_EQ(fresh->Values().name, "Inflow");
    ASSERT_EQ(fresh->Values().annotations.size(), 1u);
    EXPECT_EQ(fresh->Values().annotations[0].text, "Burst");
    EXPECT_EQ(fresh->Channel().unitName, "m3/h");
    EXPECT_EQ(fresh->Channel().annotationsModified, 1);
    EXPECT_EQ(fresh->WatchedFiles(), watched);
    // The old series gives up its watched files, so the list has one owner.
    EXPECT_EQ(old->WatchedFiles(), nullptr);

    // After a failed read, the fresh series must stay as it was: same list, same count.
    set.BreakHeader();
    EXPECT_EQ(ReadSeriesAgain(*fresh, SeriesSettings{}, xAxisTime), nullptr);
    EXPECT_EQ(fresh->WatchedFiles(), watched) << "a failed read keeps the files watched";
    EXPECT_EQ(fresh->Values().count, 192);

    std::unique_ptr<CGraphSeries> fileless(Unwatched());
    // With no watched files there is nothing to read, so the result is null.
    EXPECT_EQ(ReadSeriesAgain(*fileless, SeriesSettings{}, xAxisTime), nullptr);
}
