// The plot's own items drawn on an image without a window: the cursor line XORed over a
// picture and taken away again, the plot background and its gradient, the 3D back plane, the
// status-run shading and the grid.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/items/CursorLine.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/items/Grid.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/items/PlotBackground.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/items/StatusShading.h"
#include "support/EvenSamples.h"
#include "support/QtApp.h"

namespace {

// Every canvas starts in this colour, so a pixel that still holds it was not written by the
// drawing under test, and Changed against a fresh Canvas() lists exactly the written pixels.
constexpr QRgb kUntouched = 0xff123456;
const GraphRect kClient{0, 0, 200, 100};
// The tests treat these edges as inclusive: the background test expects every pixel from left to
// right and top to bottom to be filled, so right and bottom are drawn rows and columns, not one
// past them.
const GraphRect kPlot{20, 10, 179, 79};

// Each call builds a new image, so Canvas() can serve as the untouched baseline even after another
// canvas has been painted.
QImage Canvas()
{
    QImage image(kClient.Width(), kClient.Height(), QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

// The pixels where two pictures differ.
std::vector<QPoint> Changed(const QImage& a, const QImage& b)
{
    // Walks only a's size, so both images must be the same size; rows are scanned top to bottom,
    // so the points come out in that order.
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) points.emplace_back(x, y);
    return points;
}

// A plot holding one series of 100 samples from 0 over 0 .. 100, its axis showing 0 .. 100.
struct PlotFixture {
    PlotState plot;
    PlotFixture(int graphType = graphLine)
    {
        // A time series placed in slot 0; the plot takes ownership through Place.
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        SeriesValues& v = series->Values();
        SetEvenSamples(v, std::vector<float>(100, 50.0f), 0, 10);
        // The value range is set by hand, so ScaleAxes maps 0 to 100 over the plot's height
        // whatever the samples hold.
        v.minimum = 0;
        v.maximum = 100;
        plot.Place(0, std::move(series));
        plot.SetGraphType(graphType);
        plot.layout.plot = kPlot;
        // The 3D rectangle is the same as the flat one, so with no depth set the back plane
        // coincides with the plot.
        plot.layout.plot3D = kPlot;
        plot.extent.visibleStart = 0;
        plot.extent.visibleEnd = 1000;
        // Scaling runs last, once the rectangle, the visible extent and the value range are all in
        // place.
        plot.ScaleAxes();
    }
};

}  // namespace

TEST(CursorLineItem, MovingDrawsOneDottedColumnInThePlotAndErasingRestoresThePicture)
{
    TestApp();
    PlotState plot;
    plot.layout.plot = kPlot;
    // Starts with no line shown, so the first MoveTo has nothing to XOR away.
    plot.HideCursorLine();
    const QImage before = Canvas();
    QImage image = before;
    // Each move gets its own short-lived DC over the same image, as a series of separate paints
    // would.
    auto moveTo = [&](int x) {
        CGraphDC dc(image, nullptr, kClient);
        CursorLine::MoveTo(dc, plot, kClient, x);
    };
    // kPlot.left checks that the plot's own edge column still takes a line.
    const int columns[] = {50, 90, kPlot.left};
    for (int x : columns) {
        SCOPED_TRACE(x);
        moveTo(x);
        EXPECT_TRUE(plot.CursorLineShown());
        const std::vector<QPoint> changed = Changed(before, image);
        // A dotted line need not touch every row, but at least a third of the plot's height must
        // change.
        EXPECT_GE(int(changed.size()), kPlot.Height() / 3) << "a dotted line over the plot's height";
        for (const QPoint& p : changed) {
            // Changed compares with the original picture, so after the second and third moves only
            // the new column may differ: the earlier line must already be XORed off.
            EXPECT_EQ(p.x(), x) << "only the line's own column, the previous one is gone";
            EXPECT_GE(p.y(), kPlot.top);
            EXPECT_LE(p.y(), kPlot.bottom);
        }
    }
    {
        CGraphDC dc(image, nullptr, kClient);
        // Drawing the same XOR pattern a second time restores each pixel, which is how the line is
        // taken away.
        CursorLine::Erase(dc, plot, kClient);
    }
    EXPECT_TRUE(Changed(before, image).empty()) << "erasing XORs the line away";
    EXPECT_FALSE(plot.CursorLineShown());
    {
        CGraphDC dc(image, nullptr, kClient);
        // With no line shown a second Erase must draw nothing; XORing again would bring the line
        // back.
        CursorLine::Erase(dc, plot, kClient);
    }
    EXPECT_TRUE(Changed(before, image).empty()) << "erasing no line draws nothing";
    moveTo(60);
    // A column one past the plot's right edge takes away the line drawn at 60 and leaves none
    // shown.
    moveTo(kPlot.right + 1);
    EXPECT_TRUE(Changed(before, image).empty()) << "a column past the plot takes the line away and shows none";
    EXPECT_FALSE(plot.CursorLineShown());
}

TEST(PlotBackgroundItem, FillsThePlotInItsColourOrAGradientToWhite)
{
    TestApp();
    PlotFixture f;
    GraphStyle style;
    style.plotBackgroundColour = 14;
    QImage image = Canvas();
    {
        CGraphDC dc(image, nullptr, kClient);
        PlotBackground::Fill(dc, f.plot, style, false, kClient);
        // OutlineBackPlane runs here too, and the checks below still find only colour 14, so on a
        // flat plot it adds no pixels of its own.
        PlotBackground::OutlineBackPlane(dc, f.plot, style);
    }
    for (const QPoint& p : Changed(Canvas(), image)) {
        ASSERT_TRUE(p.x() >= kPlot.left && p.x() <= kPlot.right && p.y() >= kPlot.top && p.y() <= kPlot.bottom)
            << p.x() << "," << p.y() << " lies outside the plot";
        ASSERT_EQ(image.pixel(p), GetPaletteRgb(14));
    }
    // The exact count shows the whole inclusive rectangle is filled, with no gaps.
    EXPECT_EQ(int(Changed(Canvas(), image).size()), (kPlot.Width() + 1) * (kPlot.Height() + 1));

    image = Canvas();
    {
        CGraphDC dc(image, nullptr, kClient);
        // Passing true asks for the gradient instead of the flat fill.
        PlotBackground::Fill(dc, f.plot, style, true, kClient);
    }
    // The top row's expected colour is the colour-14 tint taken twice at level 2.
    const QRgb top = GetTintColor(GetTintColor(14, 2), 2);
    // The mask compares only red, green and blue, ignoring the alpha byte.
    EXPECT_EQ(image.pixel(kPlot.left, kPlot.top) & 0xffffff, top & 0xffffff) << "the three-quarter tint at the top";
    EXPECT_EQ(image.pixel(kPlot.right, kPlot.top), image.pixel(kPlot.left, kPlot.top)) << "rows are even";
    int previousBlue = -1;
    // Down the left column the blue channel must never fall from one row to the next; the last
    // row's value is then checked against white.
    for (int y = kPlot.top; y <= kPlot.bottom; ++y) {
        const int blue = qBlue(image.pixel(kPlot.left, y));
        EXPECT_GE(blue, previousBlue) << "row " << y << " runs on towards white";
        previousBlue = blue;
    }
    EXPECT_GT(previousBlue, 240);
    EXPECT_LT(previousBlue, 255) << "white is never quite reached";
}

TEST(PlotBackgroundItem, In3DTheBackPlaneCarriesItWithWhiteBesideItAndItsEdgesOutlined)
{
    TestApp();
    PlotFixture f(graph3DLine);
    // The depth offsets move the back plane 12 pixels right and 6 up from the front.
    f.plot.layout.dx = 12;
    f.plot.layout.dy = 6;
    GraphStyle style;
    style.plotBackgroundColour = 7;
    style.axisColour = 4;
    QImage image = Canvas();
    {
        CGraphDC dc(image, nullptr, kClient);
        PlotBackground::Fill(dc, f.plot, style, false, kClient);
        PlotBackground::OutlineBackPlane(dc, f.plot, style);
    }
    // With kPlot this is {32, 4, 191, 73}.
    const GraphRect back{kPlot.left + 12, kPlot.top - 6, kPlot.right + 12, kPlot.bottom - 6};
    EXPECT_EQ(image.pixel(back.left + 5, back.top + 5), GetPaletteRgb(7));
    // Point (25, 77) lies left of and below the back plane, on the front plane only, and must stay
    // untouched.
    EXPECT_EQ(image.pixel(kPlot.left + 5, kPlot.bottom - 2), kUntouched) << "the front plane below the back is not filled";
    // Point (194, 9), just right of the back plane, is expected in palette colour 15.
    EXPECT_EQ(image.pixel(back.right + 3, back.top + 5), GetPaletteRgb(15)) << "white right of the back plane";
    // Point (199, 73), at the client's last column on the back plane's bottom row, is also
    // expected in colour 15.
    EXPECT_EQ(image.pixel(kClient.right - 1, back.bottom), GetPaletteRgb(15));
    // The back plane's edges are drawn in the axis colour, 4 here.
    EXPECT_EQ(image.pixel(back.left + 20, back.top), GetPaletteRgb(4)) << "top edge";
    EXPECT_EQ(image.pixel(back.right, back.top + 20), GetPaletteRgb(4)) << "right edge";
    EXPECT_EQ(image.pixel(back.right, back.bottom), GetPaletteRgb(4)) << "the right edge reaches the bottom row";
}

TEST(StatusShadingItem, ShadesTheRunsInViewClampedToThePlot)
{
    // No TestApp is needed: the shading is collected through a callback and nothing is drawn on an
    // image.
    PlotFixture f;
    f.plot.layout.dx = 0;
    f.plot.layout.dy = 0;
    // The view spans 800 seconds, 100 to 900, across the plot's width.
    f.plot.extent.visibleStart = 100;
    f.plot.extent.visibleEnd = 900;
    SeriesValues& v = f.plot.GetSeries(-1)->Values();
    // Of bit 0's runs, {0, 50} lies wholly before the view, {50, 150} starts before it and is
    // clamped to the plot's left, and {300, 500} lies inside.
    v.runs[0] = {{0, 50}, {50, 150}, {300, 500}};
    // Of bit 3's runs, {850, 2000} is clamped at the plot's right and {950, 990} starts after the
    // view ends at 900, so it is left out.
    v.runs[3] = {{850, 2000}, {950, 990}};
    struct Fill {
        int bit, x1, y1, x2, y2;
        bool operator==(const Fill&) const = default;
    };
    std::vector<Fill> fills;
    StatusShading::Draw(f.plot, [&](int bit, int x1, int y1, int x2, int y2) { fills.push_back({bit, x1, y1, x2, y2}); });
    const double perSecond = kPlot.Width() / 800.0;
    // Maps a time to a column: for example x(300) is kPlot.left + int(200 × Width / 800), a
    // quarter of the width in.
    auto x = [&](int t) { return kPlot.left + int((t - 100) * perSecond); };
    const std::vector<Fill> expected = {
        {0, kPlot.left, kPlot.top, x(150), kPlot.bottom},  // begins before the view
        {0, x(300), kPlot.top, x(500), kPlot.bottom},
        {3, x(850), kPlot.top, kPlot.right, kPlot.bottom},  // ends after it
    };
    ASSERT_EQ(fills.size(), expected.size()) << "runs wholly outside the view are left out";
    // The fills are compared in order, so the expected list also fixes the order: bit 0's runs
    // first, as given, then bit 3's.
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_TRUE(fills[i] == expected[i]) << "fill " << i;
}

TEST(GridItem, LinesAtTheTicksStrictlyInsideThePlot)
{
    TestApp();
    PlotFixture f;
    SeriesAxis& axis = *f.plot.GetSeriesAxis(0);
    // Ticks then fall at 0, 25, 50, 75 and 100; 0 is the plot's bottom row, which takes no line.
    axis.tickStep = 25;
    axis.firstTick = 0;  // on the plot bottom: no line there
    f.plot.xTicks.step = 250;
    // Four X ticks across the width, 250 seconds apart, put ticks on both edges and three inside;
    // only the three inner ones are drawn.
    f.plot.xTicks.pixelsPerTick = kPlot.Width() / 4.0;
    GraphStyle style;
    style.gridColour = 9;
    QImage image = Canvas();
    {
        CGraphDC dc(image, nullptr, kClient);
        Grid::Draw(dc, f.plot, style, {});
    }
    const QRgb grid = GetPaletteRgb(9);
    std::vector<int> rows, columns;
    // The rows are sampled three pixels inside the plot's left edge, and the columns three below
    // its top, so pixels on the plot's own edges are not counted.
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(kPlot.left + 3, y) == grid) rows.push_back(y);
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, kPlot.top + 3) == grid) columns.push_back(x);
    std::vector<int> expectedRows;
    // Listed from 100 down to 25 so the rows come out top to bottom, the order in which the scan
    // found them.
    for (float tick : {100.0f, 75.0f, 50.0f, 25.0f}) expectedRows.push_back(axis.RowOf(tick));
    // 100 maps to the top row itself, so a line on the top edge is kept, unlike the bottom edge.
    EXPECT_EQ(expectedRows.front(), kPlot.top);
    EXPECT_EQ(rows, expectedRows) << "a line at every tick row but the plot bottom's";
    const double perTick = kPlot.Width() / 4.0;
    EXPECT_EQ(columns, (std::vector<int>{kPlot.left + int(perTick), kPlot.left + int(2 * perTick),
                                         kPlot.left + int(3 * perTick)}))
        << "no line on the plot's left or right edge";
}
