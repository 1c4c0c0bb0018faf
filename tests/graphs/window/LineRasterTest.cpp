/*
 * Checks RasterPolyline against RasterLine on white RGB32 images. The first test pins exactly
 * which pixels one small polyline sets. The second draws each case once as a polyline and once
 * segment by segment with RasterLine, and requires identical images. The cases put points far
 * outside the image, use clip rectangles inside and outside it, and use dense columns of four
 * points, so whatever path the polyline takes for such input must give the same pixels as plain
 * segments.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <random>
#include <vector>

#include "graphs/window/LineRaster.h"

namespace {

// Any colour but white; SetPixels finds drawn pixels only by exact match to it.
constexpr QRgb kInk = 0xFF102030;

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Rows form the outer loop, so expected lists are written row by row, top to bottom, left to right
// within a row.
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
    // A fixed seed, so every run draws the same points and a failing case can be repeated.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> row(top, bottom);
    std::vector<QPoint> points;
    for (int x = left; x < left + columns; ++x)
        for (int k = 0; k < 4; ++k) points.push_back({x, row(random)});
    return points;
}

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

}  // namespace

TEST(RasterPolyline, SetsTheFirstPointOfEachSegmentAndNotTheLastPoint)
{
    QImage image = WhiteImage(6, 6);
    // The repeated (3, 4) adds a zero-length segment between two real ones.
    const QPoint points[] = {{1, 1}, {1, 4}, {3, 4}, {3, 4}, {4, 2}};
    // The clip covers the whole 6 by 6 image, so nothing is cut away.
    RasterPolyline(image, points, 5, kInk, {0, 0, 6, 6});
    // Row by row.
    const std::vector<QPoint> want = {{1, 1}, {1, 2}, {1, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(SetPixels(image), want) << "(4, 2) closes the polyline and is not set";
}

TEST(RasterPolyline, GivesThePixelsOfItsSegmentsDrawnOneByOne)
{
    struct Case {
        const char* name;
        std::vector<QPoint> points;
        // The clip is given as left, top, right, bottom.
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
        // Segment i runs from point i-1 to point i; with one point this loop draws nothing, so the
        // polyline must draw nothing for a single point too.
        for (size_t i = 1; i < c.points.size(); ++i)
            RasterLine(alone, c.points[i - 1].x(), c.points[i - 1].y(), c.points[i].x(), c.points[i].y(), kInk, c.clip);
        // QImage equality compares every pixel, so a single differing pixel fails the named case.
        EXPECT_TRUE(together == alone) << c.name;
    }
}
