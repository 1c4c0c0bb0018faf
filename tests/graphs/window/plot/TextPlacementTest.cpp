#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/TextPlacement.h"

namespace {

SeriesValues Samples(int32_t start, int32_t interval, int32_t count)
{
    SeriesValues v;
    v.start = start;
    v.interval = interval;
    v.count = count;
    v.end = int32_t(std::min<int64_t>(int64_t(start) + int64_t(interval) * count, INT32_MAX));
    return v;
}

}  // namespace

TEST(TextPlacement, ANewTextBelongsToTheSampleAtOrBeforeItsTime)
{
    struct Case {
        int mode;
        int32_t time;
        bool accepted;
        int32_t snapped;
    } cases[] = {
        // Ten samples from 1000 every 900 s; the end is 10,000.
        {0, 1000, true, 1000},  {0, 2000, true, 1900},  {0, 9999, true, 9100},
        {0, 10000, false, 0},   {0, 999, false, 0},
        // High rate: ten samples every 10 hundredths from offset 40; times are offsets and must
        // stay below (count - 1) x interval.
        {1, 0, true, 40},       {1, 25, true, 60},      {1, 89, true, 120},
        {1, 90, false, 0},      {1, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.time);
        const SeriesValues v = c.mode == 1 ? Samples(40, 10, 10) : Samples(1000, 900, 10);
        int32_t snapped = 0;
        EXPECT_EQ(SnapAnnotationTime(v, c.mode, c.time, snapped), c.accepted);
        if (c.accepted) { EXPECT_EQ(snapped, c.snapped); }
    }
    int32_t snapped;
    EXPECT_FALSE(SnapAnnotationTime(Samples(1000, 0, 10), 0, 1000, snapped)) << "interval 0 divides nothing";
    EXPECT_FALSE(SnapAnnotationTime(Samples(1000, 900, 0), 0, 1000, snapped));
    // Times near the top of the 32-bit range are compared in 64 bits.
    EXPECT_TRUE(SnapAnnotationTime(Samples(INT32_MAX - 1000, 900, 2), 0, INT32_MAX - 1, snapped));
    EXPECT_EQ(snapped, INT32_MAX - 100);
}

TEST(TextPlacement, ValuesBeyondTheFullRangeKeepATenPercentMargin)
{
    EXPECT_FLOAT_EQ(KeepInsideMargin(150, 0, 100), 90);
    EXPECT_FLOAT_EQ(KeepInsideMargin(-5, 0, 100), 10);
    EXPECT_FLOAT_EQ(KeepInsideMargin(100, 0, 100), 100);
    EXPECT_FLOAT_EQ(KeepInsideMargin(37, 0, 100), 37);
}

TEST(TextPlacement, MarkerLeaderAndHitRectangleFollowTheTextSide)
{
    // A 20 x 10 text standing above its sample point, then below it.
    std::vector<QPoint> above = MarkerPolyline(100, 200, 110, 150, 20, 10, false);
    const std::vector<QPoint> marker = {{100, 197}, {103, 200}, {97, 200}, {100, 197}, {100, 203},
                                        {103, 200}, {97, 200},  {100, 203}, {100, 200}};
    ASSERT_EQ(above.size(), 10u);
    EXPECT_EQ(std::vector<QPoint>(above.begin(), above.end() - 1), marker);
    EXPECT_EQ(above.back(), QPoint(110, 161)) << "bottom of the text + 1";
    EXPECT_EQ(MarkerPolyline(100, 200, 110, 250, 20, 10, false).back(), QPoint(110, 249)) << "top - 1";
    // Vertical text: its box runs from row - width up to row.
    EXPECT_EQ(MarkerPolyline(100, 200, 100, 150, 20, 10, true).back(), QPoint(100, 151));
    EXPECT_EQ(MarkerPolyline(100, 200, 100, 250, 20, 10, true).back(), QPoint(100, 229));

    EXPECT_EQ(TextOrigin(110, 150, 20, 10, false), QPoint(100, 150));
    EXPECT_EQ(TextHitRect(110, 150, 20, 10, false), (GraphRect{99, 149, 121, 161}));
    EXPECT_EQ(TextOrigin(110, 150, 20, 10, true), QPoint(105, 150));
    EXPECT_EQ(TextHitRect(110, 150, 20, 10, true), (GraphRect{104, 129, 116, 151}));
}

TEST(TextPlacement, ADroppedTextTakesTheRowInsideItsRectangleAndTheTimeRightOfItsMiddle)
{
    // Plot 100 .. 500 (400 px) showing 0 .. 40,000 s: 100 s per pixel.
    const GraphRect rect{199, 149, 221, 161};
    TextDrop drop = DropText(rect, false, 100, 400, 0, 40000);
    EXPECT_EQ(drop.row, 150);
    EXPECT_EQ(drop.time, (210 + 1 - 100) * 100);
    EXPECT_EQ(DropText(rect, true, 100, 400, 0, 40000).row, 160);
    // 64-bit arithmetic: a span of two billion seconds over 2,000 pixels does not wrap.
    drop = DropText({1100, 0, 1100, 10}, false, 100, 2000, -1000000000, 1000000000);
    EXPECT_EQ(drop.time, -1000000000 + int64_t(1001) * 2000000000 / 2000);
    EXPECT_EQ(DropText(rect, false, 100, 0, 5000, 9000).time, 5000) << "a zero-width plot divides nothing";
}

TEST(TextPlacement, DroppedLabelsKeepTheirOffsetsAndGrowthShiftsInSixtyFourBits)
{
    EXPECT_EQ(LimitLabelPosition({149, 0, 200, 12}, 100), 50);
    EXPECT_EQ(MarkerLabelOffset({300, 80, 314, 131}, 20), 110);
    EXPECT_EQ(GrowthShift(96, 192, 900), 86400);
    EXPECT_EQ(GrowthShift(0, 2000000000, 900), int64_t(2000000000) * 900);
}
