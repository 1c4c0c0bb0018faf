/*
 * Checks how a series is turned into drawable samples and pixels. Each test builds a SeriesValues
 * with Series, and ComputeSampleRange turns a visible time span and a paint's time bounds into a
 * SampleRange: the first sample, a count, the x of that sample (x0) and pixels per sample (p).
 * ColumnOf, BuildDenseLine and ReduceColumns then take that range. The drawing tests render the
 * same range twice into QImages through CGraphDC, once as BuildDenseLine's chunked polygons and
 * once as one DrawLine per pair of neighbouring samples, and require the two images to match pixel
 * for pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <random>
#include <tuple>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/plot/SeriesDrawing.h"
#include "support/QtApp.h"

namespace {

// Samples sit at start + i * interval and end is one interval past the last, so 100 samples at
// interval 10 from 0 end at 1000.
SeriesValues Series(std::vector<float> values, int32_t start = 0, int32_t interval = 10)
{
    SeriesValues v;
    v.values = std::move(values);
    v.count = int32_t(v.values.size());
    v.start = start;
    v.interval = interval;
    v.end = start + interval * v.count;
    return v;
}

// A fixed seed makes each case repeatable, and the running sum gives values that wander up and
// down rather than repeat.
std::vector<float> RandomWalk(size_t n, uint32_t seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0f, 1.0f);
    std::vector<float> values(n);
    float v = 0;
    // Each element is the running total of all steps so far, because the assignment to x takes the
    // value of v after it has been added to.
    for (float& x : values) x = v += step(random);
    return values;
}

}  // namespace

// Samples are 10 apart over a plot 1000 px wide. For visible 205..505, sample 20 (time 200) is the
// one before the left edge and sample 51 (time 510) is the first past the right, which gives first
// 20 and count 32.
TEST(SampleRange, WalksTheVisibleSamplesFromOneBeforeTheLeftEdge)
{
    const SeriesValues v = Series(std::vector<float>(100, 1.0f));
    struct Case {
        int32_t visibleStart, visibleEnd, left, right;
        int64_t first, count;
    } cases[] = {
        {0, 1000, 0, 1000, 0, 100},      // all of it
        {205, 505, 205, 505, 20, 32},    // sample 20 enters from the left
        {-100, 2000, -100, 2000, 0, 100},
        {0, 1000, 400, 1000, 39, 61},    // a paint of the right part skips what lies left of it
        {0, 1000, 0, 300, 0, 32},        // and stops one sample past its right edge
    };
    for (const Case& c : cases) {
        const SampleRange r = ComputeSampleRange(v, c.visibleStart, c.visibleEnd, 1000, c.left, c.right);
        EXPECT_EQ(r.first, c.first) << c.visibleStart << " .. " << c.visibleEnd << " paint " << c.left;
        EXPECT_EQ(r.count, c.count) << c.visibleStart << " .. " << c.visibleEnd << " paint " << c.left;
    }
    // p is 1000 px over a 300 span, times 10 per sample, which is 33.33 px. x0 puts sample 20 five
    // time units left of the edge: -5 * 1000 / 300 = -16.67.
    const SampleRange r = ComputeSampleRange(v, 205, 505, 1000, 205, 505);
    EXPECT_DOUBLE_EQ(r.p, 1000.0 / 300 * 10);
    EXPECT_NEAR(r.x0, -5 * 1000.0 / 300, 1e-9);
}

// Each case must give an empty range: an interval of zero, a lone sample, an empty span, a plot of
// zero width, and a series that lies wholly left or wholly right of the visible span.
TEST(SampleRange, NothingToDraw)
{
    const SeriesValues v = Series(std::vector<float>(100, 1.0f));
    SeriesValues zeroInterval = v;
    zeroInterval.interval = 0;
    SeriesValues one = Series({1.0f});
    EXPECT_TRUE(ComputeSampleRange(zeroInterval, 0, 1000, 1000, 0, 1000).Empty());
    EXPECT_TRUE(ComputeSampleRange(one, 0, 1000, 1000, 0, 1000).Empty());
    EXPECT_TRUE(ComputeSampleRange(v, 500, 500, 1000, 0, 1000).Empty()) << "zero span";
    EXPECT_TRUE(ComputeSampleRange(v, 0, 1000, 0, 0, 1000).Empty()) << "zero plot width";
    EXPECT_TRUE(ComputeSampleRange(v, 1000, 2000, 1000, 1000, 2000).Empty()) << "ends at the visible start";
    EXPECT_TRUE(ComputeSampleRange(v, -500, 0, 1000, -500, 0).Empty()) << "starts at the visible end";
}

TEST(SampleRange, DenseStartMovesBackToItsColumnButNeverBelowZero)
{
    // One sample per time unit over 1000 px gives p = 0.01, which is 100 samples to a pixel.
    const SeriesValues v = Series(std::vector<float>(100000, 1.0f), 0, 1);
    // 100 samples per pixel; a paint from pixel 10.5's time starts at its column's first sample.
    const SampleRange r = ComputeSampleRange(v, 0, 100000, 1000, 1050, 100000);
    // The sample just before first has to fall in the column to the left, or the walk back would
    // have stopped in the middle of a column.
    EXPECT_EQ(ColumnOf(r.x0, r.p, 0), ColumnOf(r.x0, r.p, -1) + 1) << "the first sample opens its column";
    EXPECT_EQ(r.first, 1000) << "column 10 holds samples 1000 to 1099";
    EXPECT_NEAR(r.x0, 10.0, 1e-9);
    // Samples 1000 through 99999 are 99000 in all.
    EXPECT_EQ(r.count, 99000);
    // A paint from time 2 lies in column 0, so the walk back reaches sample 0 and x0 stays 0.
    const SampleRange early = ComputeSampleRange(v, 0, 100000, 1000, 2, 100000);
    EXPECT_EQ(early.first, 0);
    EXPECT_NEAR(early.x0, 0.0, 1e-9);
    // Sample 0 stands half-way into column 0: the walk back stops there, not 50 samples before.
    const SeriesValues late = Series(std::vector<float>(100000, 1.0f), 50, 1);
    const SampleRange clipped = ComputeSampleRange(late, 0, 100000, 1000, 52, 100000);
    EXPECT_EQ(clipped.first, 0);
    EXPECT_NEAR(clipped.x0, 0.5, 1e-9);
}

// Each run is reported as (first, count). Hidden samples 2, 4 and 5 split the seven into three
// runs, and the two hidden ones side by side give no empty run.
TEST(SplitRuns, HiddenSamplesBreakRuns)
{
    std::vector<std::pair<int64_t, int64_t>> runs;
    const bool shown[] = {true, true, false, true, false, false, true};
    SplitRuns(0, 7, [&](int64_t i) { return shown[i]; }, [&](int64_t f, int64_t n) { runs.push_back({f, n}); });
    EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{0, 2}, {3, 1}, {6, 1}}));
}

TEST(DenseLine, KeepsExtremesInChunksOfAtMostFourThousandPoints)
{
    std::vector<float> values(100000, 0.0f);
    values[31234] = 50;
    values[77777] = -50;
    const SeriesValues v = Series(values, 0, 1);
    // 100000 samples over 1000 px puts about 100 samples in each column.
    const SampleRange r = ComputeSampleRange(v, 0, 100000, 1000, 0, 100000);
    ASSERT_LT(r.p, kDenseSpacing);
    size_t largest = 0, total = 0;
    int top = 1000, bottom = -1000;
    // rowOf maps value v to row 100 - v, so the spike of 50 must reach row 50 and the dip of -50
    // row 150. top and bottom show that both extremes survive the reduction.
    BuildDenseLine(
        v.values.data(), r.first, r.first, r.count, r.x0, r.p, 0, false, 4000,
        [](float value) { return int(100 - value); },
        [&](std::vector<QPoint>& points) {
            largest = std::max(largest, points.size());
            total += points.size();
            for (const QPoint& p : points) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
        });
    // The 4000 passed to BuildDenseLine is the largest chunk the sink may be handed.
    EXPECT_LE(largest, 4000u);
    EXPECT_LE(total, 4u * 1000 + 4 * 2 + 20 + 4) << "four points per column";
    EXPECT_EQ(top, 50);
    EXPECT_EQ(bottom, 150);
}

TEST(DenseLine, DrawsExactlyThePixelsOfEverySegment)
{
    TestApp();
    std::vector<float> step(200000);
    // Values switch between -40 and 40 every 9000 samples, which gives long flat runs joined by
    // vertical jumps.
    for (size_t i = 0; i < step.size(); ++i) step[i] = (i / 9000) % 2 ? 40.0f : -40.0f;
    std::vector<float> spike(100000, 0.0f);
    spike[54321] = 90;
    struct Case {
        const char* name;
        std::vector<float> values;
    } cases[] = {{"walk 100,000", RandomWalk(100000, 7)},
                 {"walk 1,000,000", RandomWalk(1000000, 11)},
                 {"steps", step},
                 {"spike", spike}};
    for (Case& c : cases) {
        const SeriesValues v = Series(c.values, 0, 1);
        float lo = *std::min_element(c.values.begin(), c.values.end());
        float hi = *std::max_element(c.values.begin(), c.values.end());
        // The values are fitted into 380 rows below a 10-row margin. Taking max with 1 keeps flat
        // data from dividing by zero.
        const double scale = 380.0 / std::max(1.0f, hi - lo);
        auto rowOf = [&](float value) { return 10 + int((hi - value) * scale); };
        const SampleRange r = ComputeSampleRange(v, 0, v.end, 1000, 0, v.end);
        const int left = 20;
        // The width of 1040 holds the 20 px left offset, the 1000 px plot and 20 px to spare on
        // the right.
        QImage dense(1040, 400, QImage::Format_RGB32), segments(1040, 400, QImage::Format_RGB32);
        dense.fill(Qt::white);
        segments.fill(Qt::white);
        {
            CGraphDC dc(dense, nullptr, {});
            dc.SetPenColorIndex(5, 1);
            BuildDenseLine(v.values.data(), r.first, r.first, r.count, r.x0, r.p, left, false, 4000, rowOf,
                           [&](std::vector<QPoint>& points) { dc.DrawPolygon(points.data(), int(points.size()), 1, false); });
        }
        {
            CGraphDC dc(segments, nullptr, {});
            dc.SetPenColorIndex(5, 1);
            // A sample's x is the left offset plus the column of its index counted from first.
            // This is how BuildDenseLine is given its x as well.
            auto x = [&](int64_t i) { return left + int(ColumnOf(r.x0, r.p, i - r.first)); };
            // The loop stops one short of the end, since each segment needs the sample after it.
            for (int64_t i = r.first; i + 1 < r.first + r.count; ++i)
                dc.DrawLine(x(i), rowOf(c.values[size_t(i)]), x(i + 1), rowOf(c.values[size_t(i + 1)]), 1);
        }
        EXPECT_TRUE(dense == segments) << c.name;
    }
}

// Covers the cases where reduced columns most easily drift from plain segments: a long flat run,
// about four samples a column, and lines that start and end beyond the plot.
TEST(DenseLine, EdgesAndFlatRunsDrawThePixelsOfTheirSegments)
{
    TestApp();
    std::vector<float> flatWithOneStep(200000, 5.0f);
    for (size_t i = 120000; i < flatWithOneStep.size(); ++i) flatWithOneStep[i] = -5.0f;
    struct Case {
        const char* name;
        std::vector<float> values;
        int32_t visibleStart;
        int32_t visibleEnd;
        GraphRect clip;
    } cases[] = {
        {"flat, then one step", flatWithOneStep, 0, 200000, {0, 0, 1040, 400}},
        {"just over four samples a column", RandomWalk(4010, 23), 0, 4010, {0, 0, 1040, 400}},
        {"past both edges of the plot, clipped to it", RandomWalk(500000, 24), 123457, 376543, {20, 30, 1020, 370}},
    };
    for (const Case& c : cases) {
        const SeriesValues v = Series(c.values, 0, 1);
        const float lo = *std::min_element(c.values.begin(), c.values.end());
        const float hi = *std::max_element(c.values.begin(), c.values.end());
        const double scale = 380.0 / std::max(1.0f, hi - lo);
        auto rowOf = [&](float value) { return 10 + int((hi - value) * scale); };
        const SampleRange r = ComputeSampleRange(v, c.visibleStart, c.visibleEnd, 1000, c.visibleStart, c.visibleEnd);
        // The case stops here unless the spacing is below kDenseSpacing.
        ASSERT_LT(r.p, kDenseSpacing) << c.name;
        const int left = 20;
        QImage dense(1040, 400, QImage::Format_RGB32), segments(1040, 400, QImage::Format_RGB32);
        dense.fill(Qt::white);
        segments.fill(Qt::white);
        {
            CGraphDC dc(dense, nullptr, {});
            dc.SetClipRect(c.clip);
            dc.SetPenColorIndex(5, 1);
            BuildDenseLine(v.values.data(), r.first, r.first, r.count, r.x0, r.p, left, false, 4000, rowOf,
                           [&](std::vector<QPoint>& points) { dc.DrawPolygon(points.data(), int(points.size()), 1, false); });
        }
        {
            CGraphDC dc(segments, nullptr, {});
            dc.SetClipRect(c.clip);
            dc.SetPenColorIndex(5, 1);
            auto x = [&](int64_t i) { return left + int(ColumnOf(r.x0, r.p, i - r.first)); };
            for (int64_t i = r.first; i + 1 < r.first + r.count; ++i)
                dc.DrawLine(x(i), rowOf(c.values[size_t(i)]), x(i + 1), rowOf(c.values[size_t(i + 1)]), 1);
        }
        EXPECT_TRUE(dense == segments) << c.name;
    }
}

// The NaN at 20000 splits the series into runs of 20000 and 29999 samples. At 50 samples a column
// these are 400 and 600 columns, which stay under 4000 points at four a column, so only the split
// can start a second chunk.
TEST(DenseLine, AHiddenSampleEndsTheChunk)
{
    std::vector<float> values(50000, 1.0f);
    values[20000] = NAN;
    const SeriesValues v = Series(values, 0, 1);
    const SampleRange r = ComputeSampleRange(v, 0, 50000, 1000, 0, 50000);
    int chunks = 0;
    BuildDenseLine(v.values.data(), r.first, r.first, r.count, r.x0, r.p, 0, false, 4000,
                   [](float value) { return int(value); }, [&](std::vector<QPoint>&) { ++chunks; });
    EXPECT_EQ(chunks, 2);
}

TEST(ScanSamples, FindsTheExtremesAndAnySampleThatIsNotFinite)
{
    // Every length up to a few vector steps, with the odd sample at every place: the vector
    // part and the tail must both see it.
    const float odd[] = {NAN, INFINITY, -INFINITY};
    // Lengths 1 to 27 cover several vector steps and every tail length. The values (i * 7) % 11 -
    // 5 lie in -5..5 and differ from their neighbours.
    for (int64_t n = 1; n <= 27; ++n) {
        std::vector<float> v(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) v[size_t(i)] = float((i * 7) % 11) - 5.0f;
        const float lo = *std::min_element(v.begin(), v.end()), hi = *std::max_element(v.begin(), v.end());
        const SampleExtent plain = ScanSamples(v.data(), n);
        EXPECT_TRUE(plain.finite) << n;
        EXPECT_EQ(plain.minimum, lo) << n;
        EXPECT_EQ(plain.maximum, hi) << n;
        for (int64_t at = 0; at < n; ++at)
            for (float o : odd) {
                std::vector<float> w = v;
                w[size_t(at)] = o;
                EXPECT_FALSE(ScanSamples(w.data(), n).finite) << n << " samples, " << o << " at " << at;
            }
    }
    const float one = -2.5f;
    const SampleExtent single = ScanSamples(&one, 1);
    EXPECT_EQ(single.minimum, -2.5f);
    EXPECT_EQ(single.maximum, -2.5f);
}

namespace {

// The columns of samples [begin, end) found one sample at a time: each maximal run of finite
// samples inside one column gives a column, and a sample that is not finite splits.
// A column as x, first, minimum, maximum and last; a split as x -1.
using Column = std::tuple<int64_t, float, float, float, float>;
// A split is a tuple with x -1. Column x is never negative in these cases, so -1 cannot be
// mistaken for a column.
const Column kSplit{-1, 0.0f, 0.0f, 0.0f, 0.0f};

// A plain reference for ReduceColumns that walks the samples one at a time. It builds the expected
// list of columns and splits that the real reduction must match exactly.
std::vector<Column> ColumnsOneByOne(const std::vector<float>& v, int64_t begin, int64_t end, double x0, double p)
{
    std::vector<Column> out;
    bool open = false;
    PixelColumn c;
    auto close = [&] {
        if (open) out.push_back({c.x, c.first, c.minimum, c.maximum, c.last});
        open = false;
    };
    for (int64_t k = begin; k < end; ++k) {
        const float s = v[size_t(k)];
        const int64_t x = ColumnOf(x0, p, k - begin);
        if (!IsDrawable(s)) {
            close();
            out.push_back(kSplit);
            while (k + 1 < end && !IsDrawable(v[size_t(k + 1)]) && ColumnOf(x0, p, k + 1 - begin) == x) ++k;
            continue;
        }
        // A finite sample in a new column first closes the open column.
        if (open && x != c.x) close();
        if (!open) {
            // The first finite sample of a column sets all four values. Later samples only widen
            // minimum and maximum and move last.
            c = PixelColumn{x, s, s, s, s};
            open = true;
            continue;
        }
        c.minimum = std::min(c.minimum, s);
        c.maximum = std::max(c.maximum, s);
        c.last = s;
    }
    close();
    return out;
}

}  // namespace

// The holes lie at the first samples, around 1000, side by side at 5003..5005, as both infinities
// at 7000..7001, over a 100-sample gap (5 px at p 0.05) and at the very last sample.
TEST(ReduceColumns, GivesTheColumnsOfTheSamplesOneByOne)
{
    std::vector<float> walk = RandomWalk(20000, 3);
    std::vector<float> holes = walk;
    for (size_t i : {0u, 1u, 999u, 1000u, 1001u, 5003u, 5004u, 5005u, 12345u, 19999u}) holes[i] = NAN;
    holes[7000] = INFINITY;
    holes[7001] = -INFINITY;
    for (size_t i = 15000; i < 15100; ++i) holes[i] = NAN;  // a gap wider than a column
    struct Case {
        const char* name;
        const std::vector<float>& values;
        int64_t begin, end;
        double x0, p;
    } cases[] = {
        {"whole walk", walk, 0, 20000, 0.0, 0.05},
        {"part way into a column", walk, 37, 19990, -0.43, 0.0137},
        {"a sample or two a column", walk, 0, 20000, 0.25, 0.24},
        {"holes at the edges and inside", holes, 0, 20000, 0.0, 0.05},
        {"holes, odd spacing", holes, 0, 20000, -0.7, 0.0031},
    };
    for (const Case& c : cases) {
        std::vector<Column> reduced;
        ReduceColumns(
            c.values.data(), c.begin, c.begin, c.end, c.x0, c.p,
            [&](const PixelColumn& col) { reduced.push_back({col.x, col.first, col.minimum, col.maximum, col.last}); },
            [&] { reduced.push_back(kSplit); });
        EXPECT_EQ(reduced, ColumnsOneByOne(c.values, c.begin, c.end, c.x0, c.p)) << c.name;
    }
}

// The plain and 3D bar styles keep the full 12 px width, while the gap styles give up 2 and 4 px.
TEST(Bars, WidthsForTheStyles)
{
    EXPECT_EQ(BarWidth(12, graphBar), 12);
    EXPECT_EQ(BarWidth(12, graph3DBar), 12);
    EXPECT_EQ(BarWidth(12, graphBarGaps), 10);
    EXPECT_EQ(BarWidth(12, graph3DBarGaps), 8);
}

// The expected shifts are 20 by 10 a layer for a depth of 40 by 20, at least 3 px a layer when the
// depth is small, and no shift for flat styles.
TEST(Layers, ShiftsOfThreeDSeries)
{
    // Three 3D Line series over a depth of 40 by 20: the first drawn (entry 2) is two layers back.
    const LayerShift back = ComputeLayerShift(3, 0, 40, 20, true, true);
    EXPECT_EQ(back.u, 2);
    EXPECT_EQ(back.ex, 20);
    EXPECT_EQ(back.ey, 10);
    const LayerShift front = ComputeLayerShift(3, 2, 40, 20, true, true);
    EXPECT_EQ(front.u, 0) << "the active series is in front, unshifted";
    EXPECT_EQ(ComputeLayerShift(3, 0, 4, 4, true, true).ex, 3) << "at least 3 pixels a layer";
    EXPECT_EQ(ComputeLayerShift(2, 0, 40, 20, false, true).ex, 20) << "ribbons and bars divide by K";
    EXPECT_EQ(ComputeLayerShift(3, 0, 40, 20, true, false).u, 0) << "flat styles";
}
