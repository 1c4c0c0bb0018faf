#include "shell/opening/LaneSum.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

std::vector<VectorWidth> WidthsThisProcessorRuns()
{
    std::vector<VectorWidth> widths{VectorWidth::kNone};
    for (VectorWidth width : {VectorWidth::k256, VectorWidth::k512})
        if (int(width) <= int(WidestVectors())) widths.push_back(width);
    return widths;
}

}  // namespace

// Which lane a value joins decides what a large value swallows: 1e17 and -1e17 meet in lane 0
// and cancel, so every 1 of the other lanes counts; added one after another, the ones beside
// 1e17 would be lost. The values after the last whole eight join lane 0.
TEST(LaneSumTest, EachValueJoinsItsLane)
{
    struct Case {
        const char* name;
        std::vector<float> values;
        double sum;
    };
    std::vector<float> twoRuns(16, 1.0f);
    twoRuns[0] = 1e17f;
    twoRuns[8] = -1e17f;
    std::vector<float> withTail = twoRuns;
    withTail.insert(withTail.end(), {0.5f, 0.25f, 0.125f});
    const Case cases[] = {
        {"nothing", {}, 0.0},
        {"fewer than eight", {1.5f, 2.5f, -1.0f}, 3.0},
        {"two whole runs", twoRuns, 14.0},
        {"two runs and a tail", withTail, 14.875},
    };
    for (VectorWidth width : WidthsThisProcessorRuns()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(int(width)));
            EXPECT_EQ(SumInEightLanes(width, c.values.data(), int64_t(c.values.size())), c.sum);
        }
    }
}

// Every width gives the scalar loop's sum to the bit, over values of mixed sign and size and
// every count of values left after the whole runs.
TEST(LaneSumTest, EveryWidthGivesTheScalarSumToTheBit)
{
    std::vector<float> values(1500);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(int((i * 7919) % 2003) - 1000) * (i % 3 == 0 ? 1000.5f : 0.001f) / float(i % 7 + 1);
    for (int64_t count : {1, 7, 8, 9, 15, 16, 17, 23, 1440, 1447}) {
        for (int64_t first : {0, 1, 5}) {
            const double scalar = SumInEightLanes(VectorWidth::kNone, values.data() + first, count);
            for (VectorWidth width : WidthsThisProcessorRuns()) {
                SCOPED_TRACE(std::to_string(count) + " values from " + std::to_string(first) + ", width " +
                             std::to_string(int(width)));
                EXPECT_EQ(std::bit_cast<uint64_t>(SumInEightLanes(width, values.data() + first, count)),
                          std::bit_cast<uint64_t>(scalar));
            }
        }
    }
}

// Spans added four at a time give each span's own sum to the bit, whatever their lengths: equal
// or not, empty, shorter than a run of eight, and more than a multiple of four of them.
TEST(LaneSumTest, EachSpanGetsItsOwnSum)
{
    std::vector<float> values(2000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(int((i * 6007) % 1999) - 999) * (i % 5 == 0 ? 3001.25f : 0.003f);
    struct Case {
        const char* name;
        std::vector<int64_t> bounds;
    };
    const Case cases[] = {
        {"four equal days", {0, 144, 288, 432, 576}},
        {"days of unequal length", {3, 150, 290, 441, 580, 733}},
        {"an empty and a short span", {0, 0, 5, 200, 216, 300, 301}},
        {"nine spans", {0, 100, 200, 300, 400, 500, 600, 700, 800, 1999}},
        {"one span", {17, 1000}},
        {"none", {0}},
    };
    for (VectorWidth width : WidthsThisProcessorRuns()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(int(width)));
            const auto spans = int64_t(c.bounds.size()) - 1;
            std::vector<double> sums(size_t(spans), -1.0);
            SumSpansInEightLanes(width, values.data(), c.bounds.data(), spans, sums.data());
            for (int64_t d = 0; d < spans; ++d) {
                const double alone = SumInEightLanes(VectorWidth::kNone, values.data() + c.bounds[size_t(d)],
                                                     c.bounds[size_t(d) + 1] - c.bounds[size_t(d)]);
                EXPECT_EQ(std::bit_cast<uint64_t>(sums[size_t(d)]), std::bit_cast<uint64_t>(alone)) << d;
            }
        }
    }
}
