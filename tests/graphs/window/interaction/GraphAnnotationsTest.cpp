// The text operations of a graph window without a window: which of them draw the active
// series' texts again (in which 3D layer) or repaint, and which leave the picture alone.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/RedrawReason.h"
#include "graphs/window/plot/StaleParts.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/TimeMarkers.h"
#include "support/EvenSamples.h"

namespace {

// Ten samples a minute apart from 5000.
std::unique_ptr<CGraphSeries> Series()
{
    // A time series with default settings, filled by the helper below.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    // With samples from 5000 a minute apart, the time 5100 used by the cases falls between the
    // first two samples. The time 5600 lies ten minutes after the first, past the tenth.
    SetEvenSamples(series->Values(), std::vector<float>(10, 1.0f), 5000, 60);
    return series;
}

// Stands for the window showing the plot: records the texts drawn again over the picture
// (slot and 3D layer) and the whole pictures drawn again for what the texts mark stale.
struct RecordingWindow {
    // Installs a listener that runs whenever the plot is invalidated. It reads and clears the
    // stale bits itself, so each invalidation is recorded once and the next one starts from a
    // clean set.
    void Watch(PlotState& plot, const GraphAnnotations& annotations)
    {
        plot.SetInvalidationListener([this, &plot, &annotations] {
            const unsigned stale = plot.Stale();
            // Clearing before recording keeps bits from one invalidation from being counted again
            // at the next.
            plot.ClearStale(stale);
            // A texts bit is logged as the pair of the active slot and the depth GraphAnnotations
            // gives for the active text. This is the {slot, layer} pair the cases compare.
            if (stale & staleParts::texts) paints.emplace_back(plot.ActiveSlot(), annotations.ActiveTextDepth());
            // An image bit is logged as redrawAll, so redraws lists only whole repaints.
            if (stale & staleParts::image) redraws.push_back(redrawAll);
        });
    }

    std::vector<int> redraws;
    std::vector<std::pair<int, int>> paints;
};

// Wires the parts the way a window would: TextCommands over the plot, limit lines and time
// markers, and GraphAnnotations over the plot and those commands. Members initialise in
// declaration order, so texts and annotations find their arguments already built.
struct Annotated {
    PlotState plot;
    LimitLines limitLines;
    TimeMarkers timeMarkers;
    TextCommands texts{plot, limitLines, timeMarkers};
    RecordingWindow window;
    GraphAnnotations annotations{plot, texts};

    // Watching from construction on means everything a case triggers afterwards is recorded.
    Annotated() { window.Watch(plot, annotations); }

    // Three shown series in slots 0, 1 and 2; slot 2, placed last, is active.
    void Hold()
    {
        // Three series are shown, and each Place fills the next slot with a fresh series.
        plot.SetShownCount(3);
        for (int slot = 0; slot < 3; ++slot) plot.Place(slot, Series());
    }
    int TextCount() const
    {
        // Slot -1 asks for the active series' values. These are null when nothing is placed, as in
        // the empty-window case, which then counts 0 texts.
        const SeriesValues* values = plot.GetSeriesValues(-1);
        return values ? int(values->annotations.size()) : 0;
    }
};

}  // namespace

// Each case builds a fresh Annotated, runs its setup and adds one text. A result of 0 means added
// and 255 means refused. A masked series in slot 0 drops the active one from layer 2 to 1, and one
// shown series puts it in layer 0 although its slot is still 2.
TEST(GraphAnnotations, AnAddedTextIsDrawnOverThePictureInTheActiveSeriesLayerWhenItShows)
{
    using Paints = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        std::function<void(Annotated&)> setUp;
        int32_t time;
        int result;
        Paints paints;
    } cases[] = {
        {"three shown series: the active one's layer is the third", [](Annotated& a) { a.Hold(); }, 5100, 0, {{2, 2}}},
        {"a masked series behind takes no layer",
         [](Annotated& a) {
             a.Hold();
             a.plot.SetSeriesMasked(0, true);
         },
         5100, 0, {{2, 1}}},
        {"one shown series is layer 0",
         [](Annotated& a) {
             a.Hold();
             a.plot.SetShownCount(1);
         },
         5100, 0, {{2, 0}}},
        {"hidden texts are kept, not drawn",
         [](Annotated& a) {
             a.Hold();
             a.texts.SetShown(false);
         },
         5100, 0, {}},
        {"a masked active series is not drawn",
         [](Annotated& a) {
             a.Hold();
             a.plot.SetSeriesMasked(2, true);
         },
         5100, 0, {}},
        {"a time after the samples is refused", [](Annotated& a) { a.Hold(); }, 5600, 255, {}},
        {"an empty window refuses", [](Annotated&) {}, 5100, 255, {}},
    };
    for (const auto& c : cases) {
        Annotated a;
        c.setUp(a);
        EXPECT_EQ(a.annotations.AddTextAnnotation("Burst", c.time, 2, -1), c.result) << c.name;
        EXPECT_EQ(a.window.paints, c.paints) << c.name;
        // Adding only marks texts stale, never the image, so no case expects a whole repaint.
        EXPECT_TRUE(a.window.redraws.empty()) << c.name << ": adding draws over the picture, it does not repaint";
        // An accepted add leaves exactly one text on the active series, and a refused one leaves
        // none.
        EXPECT_EQ(a.TextCount(), c.result == 0 ? 1 : 0) << c.name;
    }
}

// Each case adds one text at 5100, then deletes at a position. A whole repaint is expected only
// when repaint was asked for and a text was actually removed.
TEST(GraphAnnotations, DeletingRepaintsTheWholePictureOnlyWhenAskedAndOnlyWhenATextWent)
{
    const struct {
        const char* name;
        int position;
        bool repaint;
        bool result;
        std::vector<int> redraws;
    } cases[] = {
        {"asked to repaint", 1, true, true, {redrawAll}},
        {"not asked", 1, false, true, {}},
        {"no text there", 2, true, false, {}},
        {"positions count from 1", 0, true, false, {}},
    };
    for (const auto& c : cases) {
        Annotated a;
        a.Hold();
        ASSERT_EQ(a.annotations.AddTextAnnotation("Burst", 5100, 2, -1), 0);
        // Positions count from 1, so 1 removes the only text while 0 and 2 find nothing and return
        // false.
        EXPECT_EQ(a.annotations.DeleteTextAnnotation(c.position, c.repaint), c.result) << c.name;
        // A delete that removes nothing leaves redraws empty even when a repaint was asked for.
        EXPECT_EQ(a.window.redraws, c.redraws) << c.name;
        EXPECT_EQ(a.TextCount(), c.result ? 0 : 1) << c.name;
    }
}
