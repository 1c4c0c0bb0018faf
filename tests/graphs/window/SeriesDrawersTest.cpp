// Which drawer each graph type and X axis mode picks, how its 3D layers divide the depth and
// whether it takes a range whole or run by run.
#include <gtest/gtest.h>

#include <string>

#include "graphs/window/GraphTicks.h"
#include "graphs/window/GraphType.h"
#include "graphs/window/SeriesDrawers.h"

// Walks a table of graph type codes and X axis modes. For each row it checks the normalised type,
// the drawer's layering and its whole-range answers in three density cases. It also checks that a
// row naming another row in sameAs gets the very same drawer object.
TEST(SeriesDrawers, EachTypeAndModePicksItsDrawer)
{
    // In each row, type is the code passed in and normalised is what NormalisedGraphType must
    // return for it. lineLayers is what LineLayers must report. The three whole flags are the
    // TakesWholeRange answers for the cases named in their comments.
    const struct {
        const char* what;
        int type;
        int mode;
        int normalised;
        bool lineLayers;
        bool wholeWhenSparse;  // normal spacing, no hidden samples
        bool wholeWhenDense;   // dense, no hidden samples
        bool wholeWhenHiding;  // dense, some samples hidden
        const char* sameAs;    // a case whose drawer this one shares, or null
    } cases[] = {
        {"line", graphLine, xAxisTime, graphLine, true, false, true, false, nullptr},
        {"3D line draws as line", graph3DLine, xAxisTime, graphLine, true, false, true, false, "line"},
        {"an unknown code draws as line", 1, xAxisTime, graphLine, true, false, true, false, "line"},
        {"a code past the last draws as line", 11, xAxisTime, graphLine, true, false, true, false, "line"},
        {"filled line", graphFilledLine, xAxisTime, graphFilledLine, true, false, true, false, nullptr},
        {"3D filled line draws as filled line", graph3DFilledLine, xAxisTime, graphFilledLine, true, false, true, false,
         "filled line"},
        {"points take every range whole", graphPoints, xAxisTime, graphPoints, true, true, true, true, nullptr},
        {"bars", graphBar, xAxisTime, graphBar, false, false, true, false, nullptr},
        {"3D bars with gaps share the bar drawer", graph3DBarGaps, xAxisTime, graph3DBarGaps, false, false, true, false,
         "bars"},
        {"ribbon", graph3DRibbon, xAxisTime, graph3DRibbon, false, false, true, false, nullptr},
        {"X-Y points", graphPoints, xAxisXY, graphPoints, true, true, true, true, nullptr},
        {"X-Y line", graphLine, xAxisXY, graphLine, true, false, true, false, nullptr},
        {"3D line in X-Y draws as the X-Y line", graph3DLine, xAxisXY, graphLine, true, false, true, false, "X-Y line"},
        {"bars in X-Y keep the bar drawer", graphBar, xAxisXY, graphBar, false, false, true, false, "bars"},
        {"points of a value window are not X-Y", graphPoints, xAxisValue, graphPoints, true, true, true, true, "points take every range whole"},
    };
    // Each row is checked on its own, and rows with sameAs are then compared against the rows they
    // name.
    for (const auto& c : cases) {
        // Tags every failure in the loop body with the row's name, so a failing row can be told
        // from the others that share the same loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NormalisedGraphType(c.type), c.normalised);
        // The drawer is looked up with the normalised type, not the raw code. DrawerFor returns a
        // reference, so two lookups can be compared by address further down.
        const SeriesDrawer& drawer = DrawerFor(NormalisedGraphType(c.type), c.mode);
        EXPECT_EQ(drawer.LineLayers(), c.lineLayers);
        // The first argument is whether the samples are dense and the second whether some are
        // hidden. The line rows expect a whole range only from (true, false), while the points
        // rows expect true in all three.
        EXPECT_EQ(drawer.TakesWholeRange(false, false), c.wholeWhenSparse);
        EXPECT_EQ(drawer.TakesWholeRange(true, false), c.wholeWhenDense);
        EXPECT_EQ(drawer.TakesWholeRange(true, true), c.wholeWhenHiding);
        // Rows with a null sameAs have nothing to share and stop here.
        if (!c.sameAs) continue;
        for (const auto& other : cases) {
            // Matching is by exact name, so a sameAs string must equal another row's what. If it
            // does not, the inner loop matches nothing and the sharing goes unchecked.
            if (std::string(other.what) != c.sameAs) continue;
            // Equal addresses prove one shared drawer instance, not just drawers that answer
            // alike.
            EXPECT_EQ(&drawer, &DrawerFor(NormalisedGraphType(other.type), other.mode)) << "shares " << c.sameAs;
        }
    }
    // Line and filled line give identical flags in the table, and so do time and X-Y points. Only
    // their addresses show they are distinct drawers.
    EXPECT_NE(&DrawerFor(graphLine, xAxisTime), &DrawerFor(graphFilledLine, xAxisTime));
    EXPECT_NE(&DrawerFor(graphPoints, xAxisTime), &DrawerFor(graphPoints, xAxisXY));
}
