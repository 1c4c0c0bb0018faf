/*
 * Checks the raster routines against slower drawing that serves as their reference: RasterPolyline
 * against its segments drawn by RasterLine, FillColumnPolygon against QPainter's odd-even fill,
 * FillDenseBars3D against drawing each bar in turn, and FillRibbon3D against RibbonOneByOne. Fixed
 * cases cover far-off rows, clips inside or beyond the image and columns visited twice. Seeded
 * random trials sweep slopes, depths and clips, and every comparison is of the whole image. For
 * shapes a routine does not take, the tests require it to return false and set no ink pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <random>
#include <vector>

#include "graphs/window/raster/LineRaster.h"
#include "support/QtApp.h"
#include "support/RibbonOneByOne.h"

namespace {

// The ink SetPixels matches exactly; the white background never equals it.
constexpr QRgb kInk = 0xFF102030;

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Scans row by row, left to right within a row, so expectations are listed in that order.
std::vector<QPoint> SetPixels(const QImage& image)
{
    std::vector<QPoint> set;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kInk) set.push_back({x, y});
    return set;
}

// Four points a column as the dense drawing gives them, columns left to right.
std::vector<QPoint> DenseColumns(int left, int columns, int top, int bottom, uint32_t seed)
{
    std::mt19937 random(seed);
    // Rows are drawn inclusively from top to bottom, a range the cases let run past the image to
    // test clipping.
    std::uniform_int_distribution<int> row(top, bottom);
    std::vector<QPoint> points;
    for (int x = left; x < left + columns; ++x)
        for (int k = 0; k < 4; ++k) points.push_back({x, row(random)});
    return points;
}

// Both coordinates come from one range, so segments come in every slope and length, some leaving
// the image.
std::vector<QPoint> RandomSegments(int count, int lo, int hi, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> at(lo, hi);
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({at(random), at(random)});
    return points;
}

std::vector<QPoint> Joined(std::vector<QPoint> a, const std::vector<QPoint>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The polyline closed by two points on the base row under its last and its first point.
std::vector<QPoint> ClosedOnBase(std::vector<QPoint> line, int base)
{
    const int first = line.front().x(), last = line.back().x();
    // For {(4, 30), (5, 10)} and base 40 this appends (5, 40) and (4, 40); the edge back to (4,
    // 30) is left to the polygon's implicit closing.
    line.push_back({last, base});
    line.push_back({first, base});
    return line;
}

// What the painter fills of the polygon, odd-even and without antialiasing.
QImage PainterFill(int w, int h, const std::vector<QPoint>& polygon, const GraphRect& clip)
{
    QImage image = WhiteImage(w, h);
    QPainter painter(&image);
    // The clip becomes a QRect from its left and top and its Width and Height.
    painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kInk));
    painter.drawPolygon(polygon.data(), int(polygon.size()), Qt::OddEvenFill);
    return image;
}

// Columns left to right from x, 1 to 4 points a column, rows drawn from lo..hi.
std::vector<QPoint> RandomColumns(std::mt19937& random, int x, int columns, int lo, int hi)
{
    std::uniform_int_distribution<int> row(lo, hi), perColumn(1, 4);
    std::vector<QPoint> points;
    for (int c = 0; c < columns; ++c)
        for (int k = perColumn(random); k > 0; --k) points.push_back({x + c, row(random)});
    return points;
}

}  // namespace

// Segment (1, 1) to (1, 4) sets rows 1 to 3 of column 1 but not (1, 4), which is the next
// segment's first point. The repeated (3, 4) makes a zero-length segment whose pixel the next
// segment also sets, and (3, 4) to (4, 2) passes (4, 3) before stopping short of (4, 2).
TEST(RasterPolyline, SetsTheFirstPointOfEachSegmentAndNotTheLastPoint)
{
    QImage image = WhiteImage(6, 6);
    const QPoint points[] = {{1, 1}, {1, 4}, {3, 4}, {3, 4}, {4, 2}};
    RasterPolyline(image, points, 5, kInk, {0, 0, 6, 6});
    // Row by row.
    const std::vector<QPoint> want = {{1, 1}, {1, 2}, {1, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(SetPixels(image), want) << "(4, 2) closes the polyline and is not set";
}

// The polyline must equal RasterLine over each consecutive pair with the same clip. Cases include
// rows at plus and minus 15000 far off the 100-row image, a clip wholly right of the 160-wide
// image, and segments doubling back over their columns. A lone point gives no segment, so both
// images stay white.
TEST(RasterPolyline, GivesThePixelsOfItsSegmentsDrawnOneByOne)
{
    struct Case {
        const char* name;
        std::vector<QPoint> points;
        GraphRect clip;
    } cases[] = {
        {"dense columns", DenseColumns(5, 150, 3, 95, 1), {0, 0, 160, 100}},
        {"dense columns, clipped inside", DenseColumns(5, 150, -40, 140, 2), {20, 10, 140, 90}},
        {"dense columns beyond the image", DenseColumns(-20, 200, -15000, 15000, 3), {0, 0, 160, 100}},
        {"dense columns, then back over them lower down", Joined(DenseColumns(5, 150, 3, 40, 6), DenseColumns(5, 150, 60, 95, 7)),
         {0, 0, 160, 100}},
        {"short and long, every slope", RandomSegments(300, -30, 190, 4), {0, 0, 160, 100}},
        {"clip outside the image", RandomSegments(50, 0, 160, 5), {170, 0, 200, 100}},
        {"back over its own columns",
         {{10, 10}, {10, 50}, {12, 20}, {10, 90}, {10, 10}, {9, 40}, {9, 40}, {11, 41}, {50, 42}, {10, 43}},
         {0, 0, 160, 100}},
        {"one point", {{7, 7}}, {0, 0, 160, 100}},
    };
    for (const Case& c : cases) {
        QImage together = WhiteImage(160, 100), alone = WhiteImage(160, 100);
        RasterPolyline(together, c.points.data(), int(c.points.size()), kInk, c.clip);
        // Starting at 1, n points give n - 1 segments, and a single point gives none.
        for (size_t i = 1; i < c.points.size(); ++i)
            RasterLine(alone, c.points[i - 1].x(), c.points[i - 1].y(), c.points[i].x(), c.points[i].y(), kInk, c.clip);
        EXPECT_TRUE(together == alone) << c.name;
    }
}

// Every polygon is a left-to-right line closed on a base row. The fill must accept it and match
// QPainter's odd-even fill pixel for pixel, whether the base lies above, below or across the line,
// flat on it, or beyond the image.
TEST(FillColumnPolygon, FillsThePixelsThePainterFills)
{
    TestApp();
    struct Case {
        const char* name;
        std::vector<QPoint> polygon;
        GraphRect clip;
    } cases[] = {
        {"one column up to the next", ClosedOnBase({{4, 30}, {5, 10}}, 40), {0, 0, 60, 50}},
        {"below the base", ClosedOnBase({{4, 45}, {5, 48}, {6, 41}}, 40), {0, 0, 60, 50}},
        {"crossing the base within a column", ClosedOnBase({{3, 10}, {3, 45}, {3, 30}, {3, 44}, {4, 35}, {4, 12}, {5, 20}}, 30),
         {0, 0, 60, 50}},
        {"a step of one row, odd and even steps", ClosedOnBase({{1, 20}, {2, 21}, {3, 20}, {4, 23}, {5, 20}, {6, 26}}, 10),
         {0, 0, 60, 50}},
        {"flat on the base", ClosedOnBase({{2, 25}, {3, 25}, {4, 25}}, 25), {0, 0, 60, 50}},
        {"one column alone", ClosedOnBase({{7, 5}, {7, 45}}, 20), {0, 0, 60, 50}},
        {"rows far beyond the image", ClosedOnBase({{10, -15000}, {11, 15000}, {12, -15000}, {13, 40}, {14, 14999}}, 20),
         {0, 0, 60, 50}},
        {"base beyond the image", ClosedOnBase({{10, 5}, {11, 30}, {12, 8}}, 15000), {0, 0, 60, 50}},
        {"from the image's first column to its last", ClosedOnBase(DenseColumns(0, 60, 0, 49, 8), 25), {0, 0, 60, 50}},
        {"clipped to a plot", ClosedOnBase(DenseColumns(2, 55, -10, 60, 9), 30), {10, 8, 40, 33}},
        {"clip outside the image", ClosedOnBase(DenseColumns(2, 55, 0, 49, 10), 30), {55, 40, 90, 80}},
        {"steps of several columns, steep and shallow",
         ClosedOnBase({{0, 10}, {3, 45}, {3, 20}, {9, 21}, {30, 48}, {31, 2}, {58, 3}, {59, 40}}, 25), {0, 0, 60, 50}},
        {"a shallow step across the base", ClosedOnBase({{5, 12}, {50, 40}, {55, -300}}, 25), {0, 0, 60, 50}},
    };
    for (const Case& c : cases) {
        QImage columns = WhiteImage(60, 50);
        // ASSERT, so a refusal stops the test instead of comparing an image the fill never drew.
        ASSERT_TRUE(FillColumnPolygon(columns, c.polygon.data(), int(c.polygon.size()), kInk, c.clip)) << c.name;
        EXPECT_TRUE(columns == PainterFill(60, 50, c.polygon, c.clip)) << c.name;
    }
    // Slopes of every steepness, both ways, and the ties between them.
    std::mt19937 random(11);
    for (int trial = 0; trial < 3000; ++trial) {
        // Every third trial draws rows over a span of 30000 around row 25, far beyond the 50-row
        // image; the others use spans of 90 or 400.
        const int span = trial % 3 == 0 ? 30000 : trial % 3 == 1 ? 90 : 400;
        // x runs 0 to 49 and columns at most 60 - x, so the line ends by column 59. At x = 49,
        // columns runs 1 to 11 and the last column is 59.
        const int x = int(random() % 50), columns = 1 + int(random() % std::min(30, 60 - x));
        std::vector<QPoint> line = RandomColumns(random, x, columns, 25 - span / 2, 25 + span / 2);
        // Every other trial spreads its columns out, a step of up to 12 columns.
        if (trial % 2) {
            // Each change of column moves the point 1 to 12 columns right of the last, capped at
            // 59, so columns never decrease and stay in the image even when several pile up at 59.
            int spread = line.front().x(), column = line.front().x();
            for (QPoint& point : line) {
                if (point.x() != column) {
                    column = point.x();
                    spread = std::min(59, spread + 1 + int(random() % 12));
                }
                point.setX(spread);
            }
        }
        // A one-point line is skipped: closed, it would make three points, the shape the refusal
        // test expects to be refused.
        if (line.size() < 2) continue;
        // The base row runs from -10 to 59, so it may lie above the image or below its 50 rows.
        const std::vector<QPoint> polygon = ClosedOnBase(line, int(random() % 70) - 10);
        QImage image = WhiteImage(60, 50);
        ASSERT_TRUE(FillColumnPolygon(image, polygon.data(), int(polygon.size()), kInk, {0, 0, 60, 50}));
        // The seed is fixed, so the trial number in the message reproduces the failing polygon.
        ASSERT_TRUE(image == PainterFill(60, 50, polygon, {0, 0, 60, 50})) << "trial " << trial;
    }
}

// The fill must return false and set no ink for a line running right to left, for closings not on
// one row under the line's ends, for columns -1 or 60 outside the 60-wide image, and for three
// points.
TEST(FillColumnPolygon, LeavesAnyOtherPolygonToThePainter)
{
    struct Case {
        const char* name;
        std::vector<QPoint> polygon;
    } cases[] = {
        {"right to left", ClosedOnBase({{6, 30}, {5, 10}}, 40)},
        {"closed on two rows", {{4, 30}, {5, 10}, {5, 40}, {4, 41}}},
        {"closed away from its ends", {{4, 30}, {5, 10}, {6, 40}, {4, 40}}},
        {"starting left of the image", ClosedOnBase({{-1, 30}, {0, 10}}, 40)},
        {"reaching right of the image", ClosedOnBase({{59, 30}, {60, 10}}, 40)},
        {"too few points", {{4, 30}, {4, 40}, {4, 40}}},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(60, 50);
        EXPECT_FALSE(FillColumnPolygon(image, c.polygon.data(), int(c.polygon.size()), kInk, {0, 0, 60, 50})) << c.name;
        EXPECT_TRUE(SetPixels(image).empty()) << c.name;
    }
}

namespace {

// One random trial of a 3D fill on an 80 x 60 image: the depth, the columns the shapes start
// in and span, the rows they are drawn from (a narrow band every third trial) and, every fourth
// trial, a clip inside the image.
struct RandomDepthTrial {
    int ex = 0;
    int ey = 0;
    int x = 0;
    int columns = 0;
    int lowRow = 0;
    int highRow = 0;

    static RandomDepthTrial Draw(std::mt19937& random, int trial)
    {
        RandomDepthTrial t;
        // Depth runs 1 to 30 columns to the right and 0 to 29 rows up.
        t.ex = 1 + int(random() % 30);
        t.ey = int(random() % 30);
        t.x = int(random() % 20);
        // Columns are capped at 79 - ex - x, so the last column plus its depth stays inside the
        // 80-wide image; at ex = 30 and x = 19 the last column is 48 and its faces reach 78.
        t.columns = 1 + int(random() % std::min(60, 79 - t.ex - t.x));
        // Every third trial draws rows 20 to 40, inside the 60-row image; the rest draw -30 to 90,
        // past both edges.
        const int span = trial % 3 == 0 ? 20 : 120;
        t.lowRow = 30 - span / 2;
        t.highRow = 30 + span / 2;
        return t;
    }

    // Drawn after the shapes, so each trial takes the same numbers from the generator.
    static GraphRect DrawClip(std::mt19937& random, int trial)
    {
        if (trial % 4 != 0) return {0, 0, 80, 60};
        // Left comes from 0..29 and right from 50..79, top from 0..19 and bottom from 40..59, so
        // left stays below right and top below bottom.
        return {int(random() % 30), int(random() % 20), 50 + int(random() % 30), 40 + int(random() % 20)};
    }
};

// The faces use colours distinct from the ink, so a face drawn where an outline belongs, or the
// reverse, shows in the comparison.
constexpr QRgb kSide = 0xFF80C0A0;
constexpr QRgb kTopFace = 0xFF4060E0;

// Each bar drawn alone in turn, as the bar drawer draws one: its column, its top face's
// outline, the top face filled by the painter, outlined again, then the side face filled by
// the painter and outlined.
QImage BarsOneByOne(int w, int h, const std::vector<ColumnRun>& bars, int ex, int ey, const GraphRect& clip)
{
    QImage image = WhiteImage(w, h);
    QPainter painter(&image);
    painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    painter.setPen(Qt::NoPen);
    for (const ColumnRun& bar : bars) {
        const int x = bar.x, t = bar.top, b = bar.bottom;
        FillRectangle(image, {x, t, x, b}, kInk, clip);
        // The top face repeats its two corners, (x, t) and (x + ex, t - ey); drawn with four
        // points its outline covers that edge once, and the fifth point adds the segment back.
        const QPoint top[5] = {{x, t}, {x, t}, {x + ex, t - ey}, {x + ex, t - ey}, {x, t}};
        RasterPolyline(image, top, 4, kInk, clip);
        painter.setBrush(QColor::fromRgb(kTopFace));
        painter.drawPolygon(top, 4, Qt::OddEvenFill);
        RasterPolyline(image, top, 5, kInk, clip);
        // The side face runs down the column, across by the depth to (x + ex, b - ey), up to the
        // top face's far corner and back.
        const QPoint side[5] = {{x, t}, {x, b}, {x + ex, b - ey}, {x + ex, t - ey}, {x, t}};
        painter.setBrush(QColor::fromRgb(kSide));
        painter.drawPolygon(side, 4, Qt::OddEvenFill);
        RasterPolyline(image, side, 5, kInk, clip);
    }
    return image;
}

// A bar in each column from x on, tops and bottoms drawn from lo..hi; now and then a column
// holds two bars (a gap in its samples) or none.
std::vector<ColumnRun> RandomBars(std::mt19937& random, int x, int columns, int lo, int hi)
{
    std::uniform_int_distribution<int> row(lo, hi), kind(0, 9);
    std::vector<ColumnRun> bars;
    for (int c = 0; c < columns; ++c) {
        // One draw in ten leaves the column empty; otherwise a second draw of 1, about 9 columns
        // in 100 overall, gives it two bars.
        const int parts = kind(random) == 0 ? 0 : kind(random) == 1 ? 2 : 1;
        for (int k = 0; k < parts; ++k) {
            int top = row(random), bottom = row(random);
            // Swapped so each bar's top row is never below its bottom row.
            if (top > bottom) std::swap(top, bottom);
            bars.push_back({x + c, top, bottom});
        }
    }
    return bars;
}

}  // namespace

// FillDenseBars3D, given only the ink and side colours, must match BarsOneByOne pixel for pixel,
// with later bars drawn over earlier ones. Cases cover depth with no rise, one-row bars, tall bars
// behind short ones and the reverse, two bars in a column, empty columns, far-off rows, and clips
// inside and wholly outside the image.
TEST(FillDenseBars3D, GivesThePixelsOfDrawingEachBarInTurn)
{
    TestApp();
    struct Case {
        const char* name;
        std::vector<ColumnRun> bars;
        int ex;
        int ey;
        GraphRect clip;
    } cases[] = {
        {"one bar, shallow faces", {{10, 20, 40}}, 12, 5, {0, 0, 80, 60}},
        {"one bar, steep faces", {{10, 20, 40}}, 4, 15, {0, 0, 80, 60}},
        {"faces without depth upwards", {{10, 20, 40}, {11, 25, 30}}, 6, 0, {0, 0, 80, 60}},
        {"bars of one row", {{5, 30, 30}, {6, 31, 31}, {7, 29, 29}, {8, 30, 30}}, 9, 4, {0, 0, 80, 60}},
        {"a high bar behind low ones and a low one behind high ones",
         {{5, 5, 55}, {6, 40, 45}, {7, 41, 44}, {8, 39, 46}, {20, 50, 52}, {21, 5, 50}, {22, 6, 50}},
         7, 3, {0, 0, 80, 60}},
        {"two bars in one column", {{10, 10, 20}, {10, 30, 45}, {11, 12, 40}}, 5, 5, {0, 0, 80, 60}},
        {"columns left empty", {{10, 10, 50}, {14, 20, 30}, {40, 5, 10}}, 6, 3, {0, 0, 80, 60}},
        {"clipped to a plot", {{3, -20, 70}, {4, 10, 20}, {5, 0, 59}, {30, 25, 26}}, 10, 8, {4, 12, 33, 40}},
        {"rows beyond the image", {{10, -15000, 15000}, {11, -300, -200}, {12, 200, 15000}}, 8, 6, {0, 0, 80, 60}},
        {"from the image's first column to its last", {{0, 10, 30}, {1, 12, 20}, {71, 5, 50}}, 8, 2, {0, 0, 80, 60}},
        {"clip outside the image", {{10, 10, 50}, {11, 20, 30}}, 6, 3, {85, 0, 120, 60}},
    };
    for (const Case& c : cases) {
        QImage columns = WhiteImage(80, 60);
        ASSERT_TRUE(FillDenseBars3D(columns, c.bars, c.ex, c.ey, kInk, kSide, c.clip)) << c.name;
        EXPECT_TRUE(columns == BarsOneByOne(80, 60, c.bars, c.ex, c.ey, c.clip)) << c.name;
    }
    // Depths of every shape and bars of every height, over each other in every order.
    std::mt19937 random(12);
    for (int trial = 0; trial < 1500; ++trial) {
        const RandomDepthTrial t = RandomDepthTrial::Draw(random, trial);
        const std::vector<ColumnRun> bars = RandomBars(random, t.x, t.columns, t.lowRow, t.highRow);
        // A trial whose every column drew no bar is skipped, and its clip is then never drawn.
        if (bars.empty()) continue;
        const GraphRect clip = RandomDepthTrial::DrawClip(random, trial);
        QImage image = WhiteImage(80, 60);
        ASSERT_TRUE(FillDenseBars3D(image, bars, t.ex, t.ey, kInk, kSide, clip));
        ASSERT_TRUE(image == BarsOneByOne(80, 60, bars, t.ex, t.ey, clip)) << "trial " << trial;
    }
}

// Refused: a side face at 73 + 7 = 80, past the last column 79; a bar at column -1; a column left
// of the one before; no depth to the right; and a depth downwards. Each must return false with no
// ink set.
TEST(FillDenseBars3D, LeavesBarsItCannotMatchToBeDrawnOneByOne)
{
    struct Case {
        const char* name;
        std::vector<ColumnRun> bars;
        int ex;
        int ey;
    } cases[] = {
        {"side faces reaching right of the image", {{10, 10, 20}, {73, 10, 20}}, 7, 3},
        {"left of the image", {{-1, 10, 20}, {3, 10, 20}}, 7, 3},
        {"bars running back to the left", {{10, 10, 20}, {9, 10, 20}}, 7, 3},
        {"no depth to the right", {{10, 10, 20}}, 0, 3},
        {"depth downwards", {{10, 10, 20}}, 5, -2},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(80, 60);
        EXPECT_FALSE(FillDenseBars3D(image, c.bars, c.ex, c.ey, kInk, kSide, {0, 0, 80, 60})) << c.name;
        EXPECT_TRUE(SetPixels(image).empty()) << c.name;
    }
}

namespace {

constexpr QRgb kRising = 0xFFC08040;
constexpr QRgb kFalling = 0xFF40A0C0;

// A ribbon through points from x on, a column or a few apart and now and then several in one
// column, rows drawn from lo..hi; each face's fill tells rising from falling.
std::vector<RibbonFace> RandomRibbon(std::mt19937& random, int x, int columns, int lo, int hi)
{
    std::uniform_int_distribution<int> row(lo, hi), advance(0, 3);
    std::vector<RibbonFace> faces;
    int px = x, py = row(random);
    while (true) {
        // Steps of 0 to 3 columns put several points in one column or leave gaps. The walk ends at
        // the first point past the last column, so with one column any nonzero step ends it and
        // the list can be empty.
        const int nx = px + advance(random), ny = row(random);
        if (nx >= x + columns) break;
        // Rows grow downwards, so a face whose end row is smaller rises and gets kRising.
        faces.push_back({px, py, nx, ny, ny < py ? kRising : kFalling});
        px = nx;
        py = ny;
    }
    return faces;
}

}  // namespace

// Each case must match RibbonOneByOne drawn on a fresh white image with the same faces, depth, ink
// and clip; the faces carry their own fill colours.
TEST(FillRibbon3D, GivesThePixelsOfDrawingEachFaceInTurn)
{
    TestApp();
    struct Case {
        const char* name;
        std::vector<RibbonFace> faces;
        int ex;
        int ey;
        GraphRect clip;
    } cases[] = {
        {"one flat face", {{10, 30, 40, 30, kFalling}}, 8, 4, {0, 0, 80, 60}},
        {"one steep rising face", {{10, 55, 12, 5, kRising}}, 8, 4, {0, 0, 80, 60}},
        {"one shallow falling face", {{10, 20, 50, 27, kFalling}}, 12, 3, {0, 0, 80, 60}},
        {"faces within one column", {{20, 10, 20, 50, kFalling}, {20, 50, 20, 15, kRising}, {20, 15, 20, 40, kFalling}},
         6, 5, {0, 0, 80, 60}},
        {"a face of one point", {{20, 30, 20, 30, kFalling}, {20, 30, 21, 32, kFalling}}, 5, 2, {0, 0, 80, 60}},
        {"no depth upwards", {{10, 30, 20, 40, kFalling}, {20, 40, 30, 20, kRising}}, 6, 0, {0, 0, 80, 60}},
        {"a gap between two runs", {{5, 20, 15, 40, kFalling}, {30, 10, 40, 12, kFalling}}, 7, 3, {0, 0, 80, 60}},
        {"from the image's first column to its last", {{0, 30, 30, 10, kRising}, {30, 10, 71, 50, kFalling}}, 8, 3,
         {0, 0, 80, 60}},
        {"clipped to a plot", {{2, 5, 20, 55, kFalling}, {20, 55, 40, 3, kRising}, {40, 3, 60, 30, kFalling}}, 9, 6,
         {4, 12, 33, 40}},
        {"rows far beyond the image", {{10, -15000, 12, 15000, kFalling}, {12, 15000, 30, -300, kRising}}, 8, 6,
         {0, 0, 80, 60}},
        {"clip outside the image", {{10, 10, 20, 50, kFalling}}, 6, 3, {85, 0, 120, 60}},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(80, 60);
        ASSERT_TRUE(FillRibbon3D(image, c.faces, c.ex, c.ey, kInk, c.clip)) << c.name;
        EXPECT_TRUE(image == RibbonOneByOne(WhiteImage(80, 60), c.faces, c.ex, c.ey, kInk, c.clip)) << c.name;
    }
    // Depths of every shape and faces of every slope, dense and sparse, over each other.
    std::mt19937 random(34);
    for (int trial = 0; trial < 3000; ++trial) {
        const RandomDepthTrial t = RandomDepthTrial::Draw(random, trial);
        const std::vector<RibbonFace> faces = RandomRibbon(random, t.x, t.columns, t.lowRow, t.highRow);
        // Empty face lists are not skipped here, so FillRibbon3D must accept one and return true.
        const GraphRect clip = RandomDepthTrial::DrawClip(random, trial);
        QImage image = WhiteImage(80, 60);
        ASSERT_TRUE(FillRibbon3D(image, faces, t.ex, t.ey, kInk, clip));
        ASSERT_TRUE(image == RibbonOneByOne(WhiteImage(80, 60), faces, t.ex, t.ey, kInk, clip)) << "trial " << trial;
    }
}

// Refused: a face ending at 73, whose depth of 7 reaches column 80; one at column -1; one running
// back to the left; and one starting at 9, left of the face before it, which starts at 10.
TEST(FillRibbon3D, LeavesFacesItCannotMatchToBeDrawnOneByOne)
{
    struct Case {
        const char* name;
        std::vector<RibbonFace> faces;
    } cases[] = {
        {"a face reaching right of the image", {{10, 10, 20, 20, kFalling}, {20, 20, 73, 10, kRising}}},
        {"left of the image", {{-1, 10, 3, 20, kFalling}}},
        {"a face running back to the left", {{10, 10, 8, 20, kFalling}}},
        {"a face starting left of the one before", {{10, 10, 12, 20, kFalling}, {9, 20, 14, 10, kRising}}},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(80, 60);
        EXPECT_FALSE(FillRibbon3D(image, c.faces, 7, 3, kInk, {0, 0, 80, 60})) << c.name;
        EXPECT_TRUE(SetPixels(image).empty()) << c.name;
    }
}
