// The active series' text commands on a plot model without a window: adding, deleting,
// hitting and dropping texts, and which changes mark the texts for saving.
#include <gtest/gtest.h>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/TimeMarkers.h"
#include "support/EvenSamples.h"

namespace {

// Samples every 10 s from 1000 over values 0 .. 100, shown over X 1000 .. 2000 on a plot of
// columns 100 .. 600 and rows 50 .. 450.
std::unique_ptr<CGraphSeries> Series()
{
    // 100 samples of 50 each, so the last one is at 1000 + 99 × 10 = 1990 and a text at 2000 is
    // refused. The range 0 .. 100 is set directly.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    SetEvenSamples(v, std::vector<float>(100, 50.0f), 1000, 10);
    v.minimum = 0;
    v.maximum = 100;
    return series;
}

// Declared in this order because TextCommands is built last, with references to the plot, the
// limit lines and the time markers.
struct TextPlot {
    PlotState plot;
    LimitLines limitLines;
    TimeMarkers timeMarkers;
    TextCommands texts{plot, limitLines, timeMarkers};

    // With X 1000 .. 2000 over columns 100 .. 600, one column is 2 s. With values 0 .. 100 over
    // rows 50 .. 450, one row is 0.25. Moving slot 0 to the front makes its series the active one.
    TextPlot()
    {
        plot.Place(0, Series());
        plot.Place(1, Series());
        plot.MoveToFront(0);
        plot.extent = {1000, 2000, 1000, 2000, 0};
        plot.layout.plot = {100, 50, 600, 450};
    }
    // The slot's series is dereferenced unchecked, so the slot must hold one.
    SeriesValues& Values(int slot = 0) { return plot.GetSeries(slot)->Values(); }
    ChannelSetup& Channel(int slot = 0) { return plot.GetSeries(slot)->Channel(); }
};

}  // namespace

TEST(TextCommands, AddingSnapsToASampleAndDeletingForgetsTheHitTextAndBothMarkTheTexts)
{
    TextPlot t;
    // Add returns 255 when it refuses a text and 0 when it accepts one. Both times here lie
    // outside the samples 1000 .. 1990.
    EXPECT_EQ(t.texts.Add("Late", 2000, 1, 0), 255) << "past the last sample";
    EXPECT_EQ(t.texts.Add("Early", 999, 1, 0), 255);
    EXPECT_EQ(t.Channel().annotationsModified, 0) << "a refused text changes nothing";
    // The text's time is snapped to a sample. Here 1237 becomes 1230, the sample before it, not
    // the nearer 1240.
    ASSERT_EQ(t.texts.Add("Burst", 1237, 40, 3), 0);
    ASSERT_EQ(t.texts.Add("Valve", 1100, 60, 3), 0);
    ASSERT_EQ(t.Values().annotations.size(), 2u);
    EXPECT_EQ(t.Values().annotations[0].text, "Valve") << "kept in time order";
    EXPECT_EQ(t.Values().annotations[1].sampleTime, 1230);
    EXPECT_EQ(t.Values().annotations[1].textTime, 1230);
    EXPECT_EQ(t.Channel().annotationsModified, 1);
    EXPECT_EQ(t.Channel(1).annotationsModified, 0) << "only the active series";

    // Rectangles are given per slot, in text order. HitText returns a 1-based position: x 330 lies
    // in the second rectangle, so 2.
    t.texts.SetTextRects(0, {{200, 100, 260, 120}, {300, 100, 360, 120}});
    ASSERT_EQ(t.texts.HitText(330, 110), 2);
    EXPECT_EQ(t.texts.LastHitText(), 2);
    // Positions start at 1, so 0, -1 and 3 (past the two texts) are all refused.
    for (int position : {0, 3, -1}) EXPECT_FALSE(t.texts.Delete(position)) << position;
    EXPECT_EQ(t.texts.LastHitText(), 2) << "a refused delete forgets nothing";
    // Reset so that the next check counts only the delete.
    t.Channel().annotationsModified = 0;
    ASSERT_TRUE(t.texts.Delete(1));
    EXPECT_EQ(t.Values().annotations.size(), 1u);
    EXPECT_EQ(t.Values().annotations[0].text, "Burst");
    // Deleting the first text forgets the hit text, even though the text hit was the other one.
    EXPECT_EQ(t.texts.LastHitText(), 0);
    EXPECT_EQ(t.Channel().annotationsModified, 1);

    // With no series held, every command refuses or reports no hit: 255, false, 0 and -1.
    PlotState empty;
    LimitLines lines;
    TimeMarkers markers;
    TextCommands none(empty, lines, markers);
    EXPECT_EQ(none.Add("x", 1500, 0, 0), 255);
    EXPECT_FALSE(none.Delete(1));
    EXPECT_EQ(none.TextAt(0, 0), 0);
    EXPECT_EQ(none.LineLabelAt(0, 0), -1);
}

TEST(TextCommands, OnlyShownTextsOfTheActiveSeriesAreHit)
{
    const struct {
        const char* what;
        bool shown;
        bool masked;
        int activeSlot;
        int hit;
    } cases[] = {
        {"the active series' text", true, false, 0, 1},
        {"texts off", false, false, 0, 0},
        {"a masked series", true, true, 0, 0},
        {"another series in front", true, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh plot. A text is hit only when texts are shown, its axis is
        // not masked and its series is in front.
        TextPlot t;
        ASSERT_EQ(t.texts.Add("Burst", 1500, 40, 3), 0);
        t.texts.SetTextRects(0, {{200, 100, 260, 120}});
        t.texts.SetShown(c.shown);
        t.plot.GetSeriesAxis(0)->masked = c.masked;
        t.plot.MoveToFront(c.activeSlot);
        EXPECT_EQ(t.texts.TextAt(230, 110), c.hit);
        EXPECT_EQ(t.texts.TargetsAt(230, 110).text.has_value(), c.hit > 0);
        // Like the fake window's test, x 260, the right edge of 200 .. 260, is not a hit.
        EXPECT_EQ(t.texts.TextAt(260, 110), 0) << "right edge is outside";
    }
}

TEST(TextCommands, TheHitTextRemainsTheOneHitOnlyWhileItsSeriesIsActive)
{
    TextPlot t;
    ASSERT_EQ(t.texts.Add("Burst", 1500, 40, 3), 0);
    t.texts.SetTextRects(0, {{200, 100, 260, 120}});
    ASSERT_EQ(t.texts.HitText(210, 105), 1);
    // The hit text is reported only while its series is in front, and it returns when that series
    // comes back to the front.
    t.plot.MoveToFront(1);
    EXPECT_EQ(t.texts.LastHitText(), 0);
    EXPECT_FALSE(t.texts.DropText({250, 100, 310, 120})) << "the text's series is no longer in front";
    t.plot.MoveToFront(0);
    EXPECT_EQ(t.texts.LastHitText(), 1);
    // Clearing the texts directly, without a command, leaves no hit text either, and a drop is
    // refused.
    t.Values().annotations.clear();
    EXPECT_EQ(t.texts.LastHitText(), 0) << "the text is gone";
    EXPECT_FALSE(t.texts.DropText({250, 100, 310, 120}));
}

TEST(TextCommands, ADroppedTextTakesTheTimeAndValueOfOnlyTheDirectionsItMovedIn)
{
    const struct {
        const char* what;
        GraphRect drop;
        bool moved;
        int32_t time;
        float value;
    } cases[] = {
        {"not moved", {200, 100, 260, 120}, false, 1500, 40},
        {"across", {350, 100, 410, 120}, true, 1562, 40},
        {"up", {200, 50, 260, 70}, true, 1500, 100},
        {"both", {100, 250, 160, 270}, true, 1062, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextPlot t;
        // A visible range of 0 .. 100 makes rows 50 .. 450 read as values 100 .. 0.
        t.plot.GetSeriesAxis(0)->visibleMinimum = 0;
        t.plot.GetSeriesAxis(0)->visibleMaximum = 100;
        ASSERT_EQ(t.texts.Add("Burst", 1500, 40, 3), 0);
        t.texts.SetTextRects(0, {{200, 100, 260, 120}});
        // The drop acts on the text last hit, so it must be hit first.
        ASSERT_EQ(t.texts.HitText(210, 105), 1);
        t.Channel().annotationsModified = 0;
        EXPECT_EQ(t.texts.DropText(c.drop), c.moved);
        const TextAnnotation& node = t.Values().annotations[0];
        EXPECT_EQ(node.textTime, c.time);
        EXPECT_NEAR(node.value, c.value, 0.5);
        EXPECT_EQ(node.sampleTime, 1500) << "the text stays with its sample";
        EXPECT_EQ(t.Channel().annotationsModified, c.moved ? 1 : 0);
    }
}
