// What a graph window redraws after its options change, decided without a window.
#include <gtest/gtest.h>

#include <functional>

#include "graphs/window/plot/OptionsRedraw.h"

// Each case changes a default WindowOptions and names the redraw it needs. When several options
// change at once, the weightiest kind of redraw wins: grid plus cursor line gives redrawPlot, and
// a zero-in-range change plus zoom alignment gives rescale.
TEST(OptionsRedraw, EachChangeRedrawsWhatItNeedsAndTheWeightiestWins)
{
    const struct {
        const char* what;
        std::function<void(WindowOptions&)> change;
        // layOut tells whether the layout changed as well. It raises none and redrawPlot to
        // repaint, but the two rescale kinds stay as they are.
        bool layOut;
        OptionsRedraw expected;
    } cases[] = {
        {"nothing", [](WindowOptions&) {}, false, OptionsRedraw::none},
        {"snapping alone draws nothing", [](WindowOptions& o) { o.snapToSamples = false; }, false, OptionsRedraw::none},
        {"cursor line", [](WindowOptions& o) { o.cursorLine = false; }, false, OptionsRedraw::eraseCursorLine},
        {"grid", [](WindowOptions& o) { o.gridLines = false; }, false, OptionsRedraw::redrawPlot},
        {"texts", [](WindowOptions& o) { o.textAnnotations = false; }, false, OptionsRedraw::redrawPlot},
        {"shading", [](WindowOptions& o) { o.shadeStatusRuns = true; }, false, OptionsRedraw::redrawPlot},
        {"grid and cursor line",
         [](WindowOptions& o) {
             o.gridLines = false;
             o.cursorLine = false;
         },
         false, OptionsRedraw::redrawPlot},
        {"a new layout", [](WindowOptions&) {}, true, OptionsRedraw::repaint},
        {"grid with a new layout", [](WindowOptions& o) { o.gridLines = false; }, true, OptionsRedraw::repaint},
        {"zero in range", [](WindowOptions& o) { o.yRangeIncludesZero = true; }, false,
         OptionsRedraw::rescaleKeepingXRange},
        {"zero in range with a new layout", [](WindowOptions& o) { o.yRangeIncludesZero = true; }, true,
         OptionsRedraw::rescaleKeepingXRange},
        {"aligned zooms", [](WindowOptions& o) { o.alignZoom = true; }, false, OptionsRedraw::rescale},
        {"aligned zooms over zero in range",
         [](WindowOptions& o) {
             o.alignZoom = true;
             o.yRangeIncludesZero = true;
             o.gridLines = false;
         },
         true, OptionsRedraw::rescale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowOptions before;
        WindowOptions after;
        // Cases without a change still run the lambda, so "nothing" and "a new layout" compare two
        // default option sets.
        c.change(after);
        EXPECT_EQ(RedrawAfterOptions(before, after, c.layOut), c.expected);
        // Swapping before and after gives the same answer, so the decision rests on which options
        // differ, not on which way they changed.
        EXPECT_EQ(RedrawAfterOptions(after, before, c.layOut), c.expected) << "switching back draws the same";
    }
}
