#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "graphs/window/plot/SampleExtents.h"
#include "graphs/window/plot/SeriesDrawing.h"

namespace {

constexpr int64_t kBlock = SampleBlockSummary::kBlockSamples;

// What a reduction hands on, in order: a column, or -1 in x for a split.
std::vector<PixelColumn> Reduce(const ColumnSamples& samples, int64_t origin, int64_t begin, int64_t end, double x0,
                                double p)
{
    std::vector<PixelColumn> out;
    ReduceColumns(
        samples, origin, begin, end, x0, p, [&](const PixelColumn& c) { out.push_back(c); },
        [&] { out.push_back(PixelColumn{-1, 0, 0, 0, 0}); });
    return out;
}

void ExpectSame(const std::vector<PixelColumn>& got, const std::vector<PixelColumn>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].first, want[i].first);
        EXPECT_EQ(got[i].minimum, want[i].minimum);
        EXPECT_EQ(got[i].maximum, want[i].maximum);
        EXPECT_EQ(got[i].last, want[i].last);
    }
}

// Values that rise and fall with no two blocks alike, so that a block taken for another
// changes some column's extremes.
SampleArray Noise(int64_t n)
{
    SampleArray values(size_t(n), 0.0f);
    uint32_t state = 12345;
    for (int64_t i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        values[size_t(i)] = float(std::sin(double(i) * 0.001) * 50 + double(state >> 8) / double(1 << 24) * 20 - 10);
    }
    return values;
}

}  // namespace

// A column's least and greatest come from the blocks it covers whole and from the samples at
// its edges; whatever the columns and the blocks, the reduction is the one a scan of every
// sample gives, on the paint that fills the summary in and on the paints after it.
TEST(SampleBlockSummary, ReducesAsAScanOfEverySample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int64_t samples;
        int64_t begin;
        int64_t end;
        double x0;
        double p;
        std::vector<std::pair<int64_t, float>> set;
        int64_t nanFrom = 0;  // samples [nanFrom, nanTo) are not numbers
        int64_t nanTo = 0;
    } cases[] = {
        {"columns ending inside blocks", 200000, 0, 200000, 0, 1.0 / 700, {}},
        {"one block per column", 64 * kBlock, 0, 64 * kBlock, 0, 1.0 / double(kBlock), {}},
        {"columns across block edges", 64 * kBlock, 0, 64 * kBlock, 0.37, 1.0 / (2.5 * double(kBlock)), {}},
        {"many columns per block", 20000, 0, 20000, 0, 0.2, {}},
        {"a window starting and ending inside blocks", 200000, 1000, 150001, 0, 1.0 / 1300, {}},
        {"a window from a fraction of a column", 200000, 7777, 190000, -0.6, 1.0 / 900, {}},
        {"every sample in one column", 100000, 0, 100000, 0, 1e-6, {}},
        {"samples that are not numbers",
         200000,
         0,
         200000,
         0,
         1.0 / 1000,
         {{5, nan}, {kBlock * 10, nan}, {kBlock * 30 - 1, inf}, {70000, -inf}, {70001, nan}, {199999, nan}}},
        {"a run of them over whole blocks", 100000, 0, 100000, 0, 1.0 / 3000, {}, 3 * kBlock + 7, 9 * kBlock},
        {"extremes at block edges",
         100000,
         0,
         100000,
         0,
         1.0 / 2000,
         {{kBlock * 8, 1000}, {kBlock * 8 - 1, -1000}, {kBlock * 50, -2000}, {kBlock * 51 - 1, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleArray values = Noise(c.samples);
        for (auto [at, value] : c.set) values[size_t(at)] = value;
        for (int64_t i = c.nanFrom; i < c.nanTo; ++i) values[size_t(i)] = nan;
        const std::vector<PixelColumn> scanned = Reduce(ColumnSamples(values.data()), c.begin, c.begin, c.end, c.x0, c.p);
        SampleBlockSummary summary;
        const SampleArray& kept = values;
        ExpectSame(Reduce(summary.Of(kept), c.begin, c.begin, c.end, c.x0, c.p), scanned);
        ExpectSame(Reduce(summary.Of(kept), c.begin, c.begin, c.end, c.x0, c.p), scanned);
    }
}

// The summary is made of the samples as they stood: a change through the array, or another
// array in its place, is drawn from the samples as they now are.
TEST(SampleBlockSummary, FollowsTheSamplesAsTheyChange)
{
    constexpr int64_t kColumn = 20 * kBlock;
    SampleArray values = Noise(100000);
    SampleBlockSummary summary;
    auto extremes = [&](const SampleArray& v) {
        const std::vector<PixelColumn> columns = Reduce(summary.Of(v), 0, 0, int64_t(v.size()), 0, 1.0 / kColumn);
        return std::pair{columns.at(2).minimum, columns.at(2).maximum};
    };
    extremes(values);
    EXPECT_EQ(summary.KnownBlocks(), int64_t(values.size()) / kBlock) << "columns of whole blocks";

    values[size_t(2 * kColumn + 700)] = 500;
    EXPECT_EQ(extremes(values).second, 500) << "an element changed in place";
    std::fill(values.begin() + 2 * kColumn, values.begin() + 3 * kColumn, -3.0f);
    EXPECT_EQ(extremes(values), std::pair(-3.0f, -3.0f)) << "a fill";
    SampleArray other(values);
    other[size_t(2 * kColumn + 900)] = -700;
    values = std::move(other);
    EXPECT_EQ(extremes(values).first, -700) << "another array moved in";
}
