// Which drawer each graph type and X axis mode picks, how its 3D layers divide the depth and
// whether it takes a range whole or run by run.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/items/SeriesDrawers.h"
#include "support/QtApp.h"

TEST(SeriesDrawers, EachTypeAndModePicksItsDrawer)
{
    const struct {
        const char* what;
        int type;
        int mode;
        int normalised;
        bool lineLayers;
        bool wholeWhenSparse;  // normal spacing, no hidden samples
        bool wholeWhenDense;   // dense, no hidden samples
        bool wholeWhenHiding;  // dense, some samples hidden
        // Cases sharing a drawer are checked by address, so they must use the very same drawer
        // object.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Codes 1 and 11 fall outside the known types and normalise to graphLine, as the cases
        // expect.
        EXPECT_EQ(NormalisedGraphType(c.type), c.normalised);
        // The drawer is looked up by the normalised type, so a 3D type reaches its flat type's
        // drawer.
        const SeriesDrawer& drawer = DrawerFor(NormalisedGraphType(c.type), c.mode);
        EXPECT_EQ(drawer.LineLayers(), c.lineLayers);
        // The arguments are (dense, hiding): normal spacing, dense with nothing hidden, and dense
        // with samples hidden.
        EXPECT_EQ(drawer.TakesWholeRange(false, false), c.wholeWhenSparse);
        EXPECT_EQ(drawer.TakesWholeRange(true, false), c.wholeWhenDense);
        EXPECT_EQ(drawer.TakesWholeRange(true, true), c.wholeWhenHiding);
        if (!c.sameAs) continue;
        for (const auto& other : cases) {
            if (std::string(other.what) != c.sameAs) continue;
            EXPECT_EQ(&drawer, &DrawerFor(NormalisedGraphType(other.type), other.mode)) << "shares " << c.sameAs;
        }
    }
    // Line and filled line must stay separate drawers, and points in time mode must differ from
    // X-Y points.
    EXPECT_NE(&DrawerFor(graphLine, xAxisTime), &DrawerFor(graphFilledLine, xAxisTime));
    EXPECT_NE(&DrawerFor(graphPoints, xAxisTime), &DrawerFor(graphPoints, xAxisXY));
}

TEST(SeriesDrawers, ADenseFilledLineGivesItsFillItsOutlineAndItsLine)
{
    // Each chunk as drawn in full: the polygon down to the base filled and outlined in the
    // tint, the line over it in the slot colour, then the base line.
    TestApp();
    // The fixed seed makes the walk the same on every run.
    std::mt19937 random(3);
    std::normal_distribution<float> step(0.0f, 1.5f);
    std::vector<float> walk(120000);
    float level = 0;
    // Each sample adds a normal step with spread 1.5 to the level before it.
    for (float& x : walk) x = level += step(random);
    std::vector<float> square(90000);
    // Blocks of 700 samples alternate between 55 and -35, so the sign flips within the run.
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 700) % 2 ? 55.0f : -35.0f;
    const struct Case {
        const char* what;
        std::vector<float> values;
        int zeroRow;
        GraphRect plot;
    } cases[] = {
        {"a walk across zero", walk, 150, {30, 20, 330, 280}},
        {"a square wave changing sign within columns", square, 150, {30, 20, 330, 280}},
        {"zero below the plot", walk, 400, {30, 20, 330, 280}},
        {"beyond the plot's top and bottom", walk, 150, {30, 120, 330, 180}},
    };
    for (const Case& c : cases) {
        SeriesValues v;
        v.values = c.values;
        v.count = int32_t(v.values.size());
        v.interval = 1;
        // With an interval of 1, end equals the sample count.
        v.end = v.count;
        SeriesAxis axis(nullptr);
        axis.zeroRow = c.zeroRow;
        axis.pixelsPerUnit = 1.7f;
        const YMap y(axis, c.plot.top, c.plot.bottom);
        // Takes the whole series across the plot's width; the assert guards that the spacing is
        // dense, so DrawRun takes its dense path.
        const SampleRange range = ComputeSampleRange(v, 0, v.end, c.plot.Width(), 0, v.end);
        ASSERT_LT(range.p, kDenseSpacing) << c.what;
        // The clip runs one past the plot's right and bottom edges.
        const GraphRect clip{c.plot.left, c.plot.top, c.plot.right + 1, c.plot.bottom + 1};
        const SeriesPen pen{4, penSolid, 1, penSolid};
        // The base is zero's row, never below the plot's bottom; with zeroRow 400 it is held at
        // the plot bottom.
        const int base = std::min(axis.RowOf(0), c.plot.bottom);
        QImage drawn(360, 300, QImage::Format_RGB32), full(360, 300, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        full.fill(Qt::white);
        {
            CGraphDC dc(drawn, nullptr, {});
            dc.SetClipRect(clip);
            // Most fields start as defaults and the ones the run reads are set below from the
            // computed range.
            RunDrawing r{dc, v, y, pen, LayerPlace{1, 0, c.plot, c.plot, 0, 0, false}, {}, 0, 0, 0, 0, 4000, 0, false, nullptr, {}};
            r.layerLeft = c.plot.left;
            r.x0 = range.x0;
            r.p = range.p;
            r.origin = range.first;
            r.graphType = graphFilledLine;
            r.dense = true;
            // Draws the whole range as one run through the filled-line drawer.
            DrawerFor(graphFilledLine, xAxisTime).DrawRun(r, range.first, range.count);
        }
        {
            CGraphDC dc(full, nullptr, {});
            dc.SetClipRect(clip);
            const QRgb tint = GetTintColor(pen.colour, 2);
            // The same 4000 given to RunDrawing is passed here, and the callback gets each run of
            // points in turn.
            BuildDenseLine(
                v.values.data(), range.first, range.first, range.count, range.x0, range.p, c.plot.left, true, 4000,
                [&](float value) { return axis.RowOf(value); },
                [&](std::vector<QPoint>& points) {
                    // The polygon is a copy, so the line below is still drawn over the points
                    // alone, without the closing corners.
                    std::vector<QPoint> polygon = points;
                    polygon.push_back({points.back().x(), base});
                    polygon.push_back({points.front().x(), base});
                    dc.DrawColorShape(polygon.data(), int(polygon.size()), penSolid, tint, tint, true, 1);
                    dc.DrawPaletteShape(points.data(), int(points.size()), penSolid, pen.colour, false, 1);
                    dc.SetPenColorIndex(pen.colour, 1);
                    dc.DrawLine(points.front().x(), base, points.back().x(), base, 1);
                });
        }
        // QImage equality compares every pixel, so the drawer must match the three full draws
        // exactly.
        EXPECT_TRUE(drawn == full) << c.what;
    }
}
