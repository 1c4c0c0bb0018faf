// The small computations of the main frame: zoomed sample ranges, start modes, the caption,
// the tool-tip words and window tiling.
#include <gtest/gtest.h>

#include "graphs/series/SeriesValues.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/ToolTipText.h"
#include "shell/frame/WindowTiling.h"
#include "graphs/series/ZoomedSampleRange.h"

namespace {

// Only start, interval and end are set; every other field keeps its default.
SeriesValues Series(int32_t start, int32_t interval, int32_t end)
{
    SeriesValues v;
    v.start = start;
    v.interval = interval;
    v.end = end;
    return v;
}

TEST(GetZoomedSampleRange, Cases)
{
    struct Case {
        int64_t visibleStart, visibleEnd;
        int32_t start, interval, end;
        bool ok;
        int64_t first, last, count;
    };
    // Count is (last − first) / interval + 1: (2000 − 1100) / 100 + 1 = 10 in the first case and
    // (1900 − 900) / 100 + 1 = 11 when clipped; the series end itself is never a sample, so 2000
    // gives last 1900.
    const Case cases[] = {
        // Inside: the first whole interval after the visible start, the last one before its end.
        {1000, 2000, 0, 100, 10000, true, 1100, 2000, 10},
        {1050, 1999, 0, 100, 10000, true, 1100, 1900, 9},
        // Clipped to the series.
        {-500, 50000, 900, 100, 2000, true, 900, 1900, 11},
        // Outside either end.
        {0, 850, 900, 100, 2000, false, 0, 0, 0},
        {1950, 5000, 900, 100, 2000, false, 0, 0, 0},
        // No interval.
        {0, 1000, 0, 0, 1000, false, 0, 0, 0},
        {0, 1000, 0, -60, 1000, false, 0, 0, 0},
        // Products beyond 32 bits.
        {-1000000000LL, 2147483647LL, 0, 1000000000, 2000000000, true, 0, 1000000000, 2},
    };
    for (const Case& c : cases) {
        const SeriesValues v = Series(c.start, c.interval, c.end);
        ZoomedSampleRange r;
        // The streamed visible range tells which case failed, and ASSERT stops at the first wrong
        // verdict.
        ASSERT_EQ(GetZoomedSampleRange(c.visibleStart, c.visibleEnd, &v, r), c.ok) << c.visibleStart << " " << c.visibleEnd;
        // Ranges are compared only where the call succeeds.
        if (!c.ok) continue;
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
        EXPECT_EQ(r.count, c.count);
    }
    ZoomedSampleRange r;
    // A null series pointer yields false.
    EXPECT_FALSE(GetZoomedSampleRange(0, 100, nullptr, r));
}

TEST(ParseCommandLineMode, Cases)
{
    struct Case {
        std::vector<std::string> arguments;
        int mode;
    };
    // Pads the list with "x" up to `count` arguments in all, because the expected mode depends on
    // the count as well as the mode word: "1" gives 1 with nine arguments but 0 with eight.
    auto with = [](std::vector<std::string> first, size_t count) {
        first.resize(count, "x");
        return first;
    };
    const Case cases[] = {
        {{"tarnel"}, 0},
        {with({"tarnel", "1"}, 9), 1},
        {with({"tarnel", "1"}, 8), 0},
        {with({"tarnel", "2"}, 7), 2},
        {with({"tarnel", "4"}, 12), 4},
        {with({"tarnel", "6"}, 13), 6},
        {with({"tarnel", "7"}, 8), 8},
        {with({"tarnel", "7"}, 7), 0},
        {with({"tarnel", "10"}, 3), 11},
        {with({"tarnel", "11"}, 2), 12},
        {with({"tarnel", "15"}, 4), 16},
        {with({"tarnel", "16"}, 20), 0},
        {with({"tarnel", "abc"}, 20), 0},
        {{"tarnel", "-1", "production"}, 0xFF},
        {{"tarnel", "-1", "edit", "data"}, 7},
        {{"tarnel", "-1", "edit"}, 0},
        {{"tarnel", "-1", "Production"}, 0},
        {{"tarnel", "-1", "words"}, 0},
        {{"tarnel", "-1"}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLineMode(c.arguments), c.mode) << c.arguments[1];
}

TEST(MainFrameCaption, NYFromTheLoggerLibraryFollowsTheVersion)
{
    // The version shown is expected to stay V4.84 whatever the second argument holds; a trailing
    // NY is carried over with no space before it.
    EXPECT_EQ(MainFrameCaption("Tarnel", "2.10"), "Tarnel V4.84");
    EXPECT_EQ(MainFrameCaption("Tarnel", "2.10 NY"), "Tarnel V4.84NY");
    EXPECT_EQ(MainFrameCaption("Tarnel", ""), "Tarnel V4.84");
}

TEST(ToolTipWords, Table)
{
    ToolTipContext none;
    EXPECT_EQ(ToolTipWords(57600, none), std::vector<int>{829});
    EXPECT_EQ(ToolTipWords(32909, none), std::vector<int>{1327});
    EXPECT_EQ(ToolTipWords(1056, none), std::vector<int>{727});
    // Ids with no tip give a result that tests false.
    EXPECT_FALSE(ToolTipWords(32802, none));
    EXPECT_FALSE(ToolTipWords(12345, none));
    EXPECT_FALSE(ToolTipWords(257, none));
    ToolTipContext help;
    help.hasHelpPane = true;
    // Id 257 has a tip only when there is a help pane, and a collapsed pane switches it from 731
    // to 732.
    EXPECT_EQ(ToolTipWords(257, help), std::vector<int>{731});
    help.helpCollapsed = true;
    EXPECT_EQ(ToolTipWords(257, help), std::vector<int>{732});
}

TEST(ToolTipWords, FlowToVolumeNamesTheActiveCategory)
{
    ToolTipContext context;
    // With no active series the result is a list that is present but empty, unlike the ids with no
    // tip.
    EXPECT_EQ(ToolTipWords(32913, context), std::vector<int>{});
    context.hasActiveSeries = true;
    context.categoryCode = 2;
    // The second word follows the category code: 2, 9 and 3 give 1329, 1357 and 1359.
    EXPECT_EQ(ToolTipWords(32913, context), (std::vector<int>{1356, 1329}));
    context.categoryCode = 9;
    EXPECT_EQ(ToolTipWords(32913, context), (std::vector<int>{1356, 1357}));
    context.categoryCode = 3;
    EXPECT_EQ(ToolTipWords(32913, context), (std::vector<int>{1356, 1359}));
}

}  // namespace

namespace {

TEST(TileRects, HorizontalStacksAndVerticalSidesFillTheArea)
{
    const QRect area(0, 0, 100, 50);
    // 50 rows split three ways give 16 with 2 left over, and the later rectangles take one extra
    // row each: 16, 17, 17.
    EXPECT_EQ(TileRects(area, 3, true), (std::vector<QRect>{QRect(0, 0, 100, 16), QRect(0, 16, 100, 17), QRect(0, 33, 100, 17)}));
    EXPECT_EQ(TileRects(area, 2, false), (std::vector<QRect>{QRect(0, 0, 50, 50), QRect(50, 0, 50, 50)}));
    EXPECT_TRUE(TileRects(area, 0, true).empty());
}

}  // namespace
