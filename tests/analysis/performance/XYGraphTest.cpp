/*
 * Checks how two time series are paired into an XY series. FindCommonSpan finds the stretch where
 * both series have samples. FindXYSpan also cuts that stretch to the visible ranges of both
 * windows and reports differing intervals or no common span. BuildXYSeries pairs the Y values with
 * X values scaled by the X channel's unit factor and offset. An XYSpan reads as the first X index,
 * the first Y index and the count of pairs.
 */
#include <gtest/gtest.h>

#include "analysis/performance/XYGraph.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"

namespace {

constexpr int64_t kQuarter = 900;

// May(d) is midnight of that day, so Days(1, 10) counts (May 10 − May 1) / 900 = 864 samples, from
// 1 May 00:00 to 9 May 23:45; the end day holds none.
int64_t May(int day) { return DateToSeconds(2026, 5, day); }
// Samples from the first day to the last at 900 s.
SeriesTiming Days(int from, int to) { return {May(from), kQuarter, (May(to) - May(from)) / kQuarter}; }

struct SpanCase {
    const char* what;
    SeriesTiming x;
    SeriesTiming y;
    bool found;
    XYSpan span;
};

TEST(XYSpan, CommonPartOfTwoSeries)
{
    // In the first case Y starts four days into X, so the span starts at X index 4 × 96 = 384 and
    // Y index 0 and runs over 5 to 9 May, 480 samples. When X ends just where Y begins, the
    // offsets are still written with a count of 0, while series days apart give −1, −1. A Y start
    // 450 s after X, half an interval, still pairs index for index.
    const SpanCase cases[] = {
        {"X 1-10 May, Y 5-20 May", Days(1, 10), Days(5, 20), true, {384, 0, 480}},
        {"Y 1-10 May, X 5-20 May", Days(5, 20), Days(1, 10), true, {0, 384, 480}},
        {"Y inside X", Days(1, 20), Days(5, 10), true, {384, 0, 480}},
        {"X inside Y", Days(5, 10), Days(1, 20), true, {0, 384, 480}},
        {"the same series", Days(1, 2), Days(1, 2), true, {0, 0, 96}},
        {"no overlap: X 1-6 May, Y 10-15 May", Days(1, 6), Days(10, 15), false, {-1, -1, 0}},
        {"no overlap: Y before X", Days(10, 15), Days(1, 6), false, {-1, -1, 0}},
        {"X ends where Y begins", Days(1, 5), Days(5, 10), false, {384, 0, 0}},
        {"half an interval apart", {0, kQuarter, 4}, {450, kQuarter, 4}, true, {0, 0, 4}},
        {"counts cut to what Y holds", {0, kQuarter, 10}, {1800, kQuarter, 2}, true, {2, 0, 2}},
    };
    for (const SpanCase& c : cases) {
        XYSpan span;
        EXPECT_EQ(FindCommonSpan(c.x, c.y, span), c.found) << c.what;
        EXPECT_EQ(span, c.span) << c.what;
        if (c.found) {
            EXPECT_LE(span.offsetX + span.count, c.x.count) << c.what;
            EXPECT_LE(span.offsetY + span.count, c.y.count) << c.what;
        }
    }
}

TEST(XYSpan, CutToWhatBothWindowsShowAndFailures)
{
    const VisibleRange all{May(1), May(21)};
    XYSpan span;
    // Cut to 6 May to 8 May on X, the span starts two days later, at X index 480 and Y index 96.
    // It keeps 192 samples, 6 May 00:00 to 7 May 23:45, so the sample at the range's end time is
    // left out.
    EXPECT_EQ(FindXYSpan(Days(1, 10), Days(5, 20), {May(6), May(8)}, all, span), xySpanFound);
    EXPECT_EQ(span, (XYSpan{480, 96, 192}));
    EXPECT_EQ(FindXYSpan(Days(1, 10), Days(5, 20), all, {May(6), May(8)}, span), xySpanFound) << "the Y window cuts too";
    EXPECT_EQ(span, (XYSpan{480, 96, 192}));
    EXPECT_EQ(FindXYSpan(Days(1, 10), Days(5, 20), all, all, span), xySpanFound);
    EXPECT_EQ(span, (XYSpan{384, 0, 480}));
    // No overlap is found before the cut, which would otherwise pair samples days apart.
    EXPECT_EQ(FindXYSpan(Days(1, 6), Days(10, 15), {May(1), May(15)}, {May(1), May(15)}, span), xyNoCommonSpan);
    EXPECT_EQ(FindXYSpan(Days(1, 10), Days(5, 20), {May(12), May(14)}, all, span), xyNoCommonSpan)
        << "nothing of the common part in view";
    const SeriesTiming minutes{May(1), 60, 100};
    // 60-s samples against 900-s ones are reported as differing intervals rather than paired.
    EXPECT_EQ(FindXYSpan(minutes, Days(1, 2), all, all, span), xyIntervalsDiffer);
}

TEST(XYSeries, PairsYValuesWithScaledXValues)
{
    CWordTable words(ScopedEnglishWords::BinFolder());
    words.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    const SeriesSettings settings;
    CGraphSeries x(seriesTime, settings, "l/s");
    CGraphSeries y(seriesTime, settings, "m");
    x.Values().values = {1, 2, 3, 4, 5};
    x.Values().count = 5;
    x.Channel().unitFactor = 2.0f;
    x.Channel().unitOffset = 1.0f;
    y.Values().values = {10, 30, 20, 40};
    y.Values().count = 4;
    y.Channel().category.SetCode(7);
    y.Channel().category.SetName("Pressure");
    y.Channel().display.SetF32(0, 12.5f);

    // With span {2, 1, 3}, X samples 3, 4 and 5 become 3 × 2 + 1 = 7, 9 and 11, and Y samples 1 to
    // 3 give 30, 20 and 40. The minimum and maximum cover only the pairs taken, and the category
    // and display values set on Y reach the result.
    const auto xy = BuildXYSeries(x, y, {2, 1, 3}, words, settings, nullptr);
    ASSERT_TRUE(xy);
    const SeriesValues& v = xy->Values();
    EXPECT_EQ(xy->Kind(), seriesXY);
    EXPECT_EQ(v.values, (std::vector<float>{30, 20, 40}));
    EXPECT_EQ(v.xValues, (std::vector<float>{7, 9, 11}));
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.minimum, 20.0f);
    EXPECT_EQ(v.maximum, 40.0f);
    EXPECT_EQ(v.xMinimum, 7.0f);
    EXPECT_EQ(v.xMaximum, 11.0f);
    EXPECT_EQ(v.name, "Performance");
    EXPECT_EQ(xy->Channel().category.Code(), 7);
    EXPECT_EQ(xy->Channel().category.Name(), "Pressure");
    EXPECT_EQ(xy->Channel().display.F32(0), 12.5f);
    EXPECT_EQ(xy->Channel().sampleKind, 3);

    // One graph against itself at factor 1: points on a line through the origin.
    const auto same = BuildXYSeries(y, y, {0, 0, 4}, words, settings, nullptr);
    EXPECT_EQ(same->Values().values, same->Values().xValues);
}

// A sample flagged missing or bad holds the value loading filled in for drawing: no point.
TEST(XYSeries, LeavesOutPairsWithAFlaggedSample)
{
    CWordTable words(ScopedEnglishWords::BinFolder());
    words.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    const SeriesSettings settings;
    CGraphSeries flow(seriesTime, settings, "l/s");
    CGraphSeries pressure(seriesTime, settings, "m");
    flow.Values().values = {1, 2, 3, 4, 5, 6};
    flow.Values().count = 6;
    flow.Values().status = {0, 0, 0, 0, statusFlaggedBad, 0};
    // Three samples the loader filled from the next reading, 55.62; one only highlighted.
    pressure.Values().values = {50, 55.62f, 55.62f, 55.62f, 55.62f, 54};
    pressure.Values().count = 6;
    pressure.Values().status = {statusHighlighted, statusMissing, statusFlaggedBad, statusMissing | statusHighlighted,
                                0, 0};

    // Pair 0 stays because highlighting alone is no flag. Pairs 1 to 3 drop on pressure flags and
    // pair 4 drops on the flow flag, which leaves the first and last pairs.
    const auto xy = BuildXYSeries(flow, pressure, {0, 0, 6}, words, settings, nullptr);
    const SeriesValues& v = xy->Values();
    EXPECT_EQ(v.values, (std::vector<float>{50, 54}));
    EXPECT_EQ(v.xValues, (std::vector<float>{1, 6}));
    EXPECT_EQ(v.count, 2);
    EXPECT_EQ(v.maximum, 54.0f);
    EXPECT_EQ(v.xMaximum, 6.0f);

    // Averaged to 120 s from 60-s readings: a shown sample carries its first reading's flags.
    pressure.Channel().rawCount = 12;
    pressure.Channel().rawInterval = 60;
    pressure.Channel().averagingOn = 1;
    pressure.Values().interval = 120;
    pressure.Values().status.assign(12, 0);
    pressure.Values().status[4] = statusMissing;  // behind shown sample 2
    pressure.Values().status[7] = statusMissing;  // inside shown sample 3, not its first
    flow.Values().status.clear();
    const auto averaged = BuildXYSeries(flow, pressure, {0, 0, 6}, words, settings, nullptr);
    EXPECT_EQ(averaged->Values().xValues, (std::vector<float>{1, 2, 4, 5, 6}));
}

}  // namespace
