/*
 * Checks the tick and label helpers that a graph window uses, calling them directly with no
 * window. X ticks pick a step for each X axis mode, and Y ticks pick a step along with a
 * printf-style label format. Range padding widens an axis range around its data. The X label and
 * span tests turn positions into text for time, high-rate and value axes. Font scaling and the row
 * and column layout are checked with fixed client sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/raster/GraphFont.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/XText.h"

TEST(XTicks, StepFollowsTheModeLadders)
{
    // W = 840 and charW = 7 give at most 12 ticks.
    struct Case {
        int mode;
        int64_t span;
        int64_t step;
    } cases[] = {
        {0, 86400, 10800}, {0, 10, 1},       {0, 864000 * 3, 345600}, {1, 8640000, 1080000},
        {1, 1000, 100},    {2, 70, 10},      {2, 90, 30},             {2, 50, 20},
        {3, 70, 10},       {0, 0, 0},        {2, 0, 0},
    };
    // With 840 pixels and a character width of 7, at most 840 / (7 * 10) = 12 ticks fit. Mode 2
    // picks 10 for a span of 70 but 30 for 90 and 20 for 50, so each row pins a rung of that
    // mode's own ladder rather than a plain rounding of span / 12. A span of 0 gives a step of 0
    // in both modes tried.
    for (const Case& c : cases) {
        const XTicks ticks = ComputeXTicks(c.mode, c.span, 840, 7);
        EXPECT_EQ(ticks.step, c.step) << "mode " << c.mode << " span " << c.span;
    }
    // A step of 10800 over 86400 splits the span into 8 ticks, so each tick gets 840 / 8 = 105
    // pixels.
    EXPECT_DOUBLE_EQ(ComputeXTicks(0, 86400, 840, 7).pixelsPerTick, 105.0);
}

TEST(YTicks, StepAndLabelFormat)
{
    struct Case {
        double span;
        int n;
        double step;
        const char* format;
    } cases[] = {{5, 10, 1, "%.0f"}, {5, 30, 0.2, "%.1f"}, {9, 10, 1, "%.0f"}, {2.4, 12, 0.25, "%.2f"},
                 // Every digit of the step counts: a tick at 13.75 reads "13.75", at 137.5 "137.5".
                 {12.5, 20, 1.25, "%.2f"}, {110, 10, 12.5, "%.1f"}, {110, 20, 6.25, "%.2f"}};
    for (const Case& c : cases) {
        // The decimals in each format follow the decimals of the step: 0.25 and 6.25 give "%.2f",
        // while 12.5 gives "%.1f".
        const YStep step = ComputeYStep(c.span, c.n);
        EXPECT_NEAR(step.Value(), c.step, 1e-9) << c.span << " over " << c.n;
        std::string format;
        TickLabelFormat(step.Value(), 0, c.span, true, 8, 11, format);
        EXPECT_EQ(format, c.format) << c.span << " over " << c.n;
    }
    // The raw step field is read here, not Value(), and a zero, infinite or NaN span leaves it at
    // 0.
    for (double span : {0.0, double(INFINITY), double(NAN)}) EXPECT_EQ(ComputeYStep(span, 10).step, 0) << span;
}

// Over spans from a thousandth to a million and any tick count, each tick's label, read back,
// is the tick's value: no label names a neighbour of its tick.
TEST(YTicks, EveryLabelNamesItsTick)
{
    // The span grows by 7% per pass, so about 300 spans are tried between 0.001 and 1e6, each with
    // seven tick counts.
    for (double span = 0.001; span < 1e6; span *= 1.07)
        for (int n : {1, 3, 7, 10, 12, 20, 31}) {
            const double step = ComputeYStep(span, n).Value();
            ASSERT_GT(step, 0) << span;
            std::string format;
            TickLabelFormat(step, 0, span, true, 8, 20, format);
            // Ticks run from 0 to one step past the span, so the top tick above the data is also
            // checked.
            for (int k = 0; k * step <= span + step; ++k) {
                const std::string label = FormatNumber(format, k * step);
                // The tolerance is a millionth of the step, tight enough that a label rounded to a
                // neighbouring tick fails.
                ASSERT_NEAR(std::stod(label), k * step, step * 1e-6) << label << " for " << span << " over " << n;
            }
        }
}

TEST(YTicks, LabelFormatWidthRules)
{
    std::string format;
    // The returned value is the label width, and it never drops below the minimum of 8 given here.
    EXPECT_EQ(TickLabelFormat(1, 0, 5, true, 8, 11, format), 8) << "minimum width";
    EXPECT_EQ(format, "%.0f");
    EXPECT_EQ(TickLabelFormat(1, 0, 5, false, 8, 11, format), 8);
    EXPECT_EQ(format, "%.1f") << "a second axis gets one more decimal";
    // Labels up to 1e10 would pass the maximum width of 11, so the format switches to exponent
    // form and the width sits at that maximum.
    EXPECT_EQ(TickLabelFormat(1e9, 0, 1e10, true, 8, 11, format), 11);
    EXPECT_EQ(format, "%.4e") << "over 11 characters";
    // A step of 1e-6 would need six decimals, but the format stops at five.
    EXPECT_EQ(TickLabelFormat(0.000001, 1000, 1001, true, 8, 11, format), 11);
    EXPECT_EQ(format, "%.5f") << "five or more decimals give up the excess";
}

TEST(YRanges, PaddingAndZero)
{
    struct Case {
        float minimum, maximum;
        bool includeZero;
        float paddedMin, paddedMax;
    } cases[] = {
        {5, 5, false, 3.8f, 6.2f},  {0.5f, 10, false, 0, 10.95f}, {2, 12, true, 0, 13},
        {-10, -2, false, -10.8f, 0}, {-10, -2, true, -10.8f, -1.2f},
    };
    for (const Case& c : cases) {
        float lo = c.minimum, hi = c.maximum;
        // Each side moves out by a tenth of the span: -10 .. -2 has a span of 8, so the ends
        // become -10.8 and -1.2 when they are not pulled to zero.
        PadRange(lo, hi, true, c.includeZero);
        EXPECT_NEAR(lo, c.paddedMin, 1e-4) << c.minimum << " .. " << c.maximum;
        EXPECT_NEAR(hi, c.paddedMax, 1e-4) << c.minimum << " .. " << c.maximum;
    }
    // At 1e30 a float step of a tenth of a unit is lost, so padding must keep widening until the
    // value really changes.
    float lo = 1e30f, hi = 1e30f;
    PadRange(lo, hi, false, false);
    EXPECT_LT(lo, hi) << "widening stops once the float changes";
}

TEST(XLabels, TimeDateHighRateAndValueTexts)
{
    std::string time, date;
    // It stands in for the date callback: it sets the date text and returns a weekday index, (t /
    // 86400 + 4) % 7.
    auto dates = [](int32_t t, std::string& text) {
        text = "date";
        return int((t / 86400 + 4) % 7);
    };
    SeriesValues values;
    // 1735732800 / 86400 = 20089 whole days, and (20089 + 4) % 7 = 3, so the returned weekday
    // index is 3.
    EXPECT_EQ(FormatXLabel(0, 1735732800, 0, &values, dates, time, date), 3);
    EXPECT_EQ(time, "12:00:00");
    // In mode 1 the position counts hundredths after the base time: 123456 is 1234.56 seconds, or
    // 20:34.56 after 12:00:00.
    EXPECT_EQ(FormatXLabel(1, 123456, 1735732800, &values, dates, time, date), 3);
    EXPECT_EQ(time, "12:20:34.56");

    // 51 samples over 0 .. 100 are 100 / 50 = 2 apart, so position 7 reads 14.
    values.count = 51;  // first and last at 0 and 100: two apart
    values.xMinimum = 0;
    values.xMaximum = 100;
    EXPECT_EQ(FormatXLabel(2, 7, 0, &values, dates, time, date), -1);
    EXPECT_EQ(time, "14.000000");
    EXPECT_EQ(date, "");
    // Once point labels exist, the label pair of the sample takes the place of the number.
    values.count = 50;  // fifty categories of two over 0 .. 100
    values.pointLabels.assign(50, {"", ""});
    values.pointLabels[7] = {"14-16", "l/s"};
    FormatXLabel(2, 7, 0, &values, dates, time, date);
    EXPECT_EQ(time, "14-16");
    EXPECT_EQ(date, "l/s");
    // A negative position and a missing series both return -1 and do not ask for a date.
    EXPECT_EQ(FormatXLabel(0, -5, 0, &values, dates, time, date), -1) << "negative x";
    EXPECT_EQ(FormatXLabel(0, 5, 0, nullptr, dates, time, date), -1) << "empty window";
}

TEST(XLabels, SpanTexts)
{
    SeriesValues values;
    values.interval = 900;
    EXPECT_EQ(FormatSpanText(0, &values, 4), "01:00:00");
    // 900 * 3000001 = 2700000900 overflows 32 bits. The remainder after whole days is 900 seconds,
    // so the text reads 00:15:00.
    EXPECT_EQ(FormatSpanText(0, &values, 3000001), "00:15:00") << "the product needs 64 bits";
    values.interval = 100;
    // In mode 1 the interval is in hundredths: 100 * 150 = 15000 hundredths, which is 2 minutes 30
    // seconds.
    EXPECT_EQ(FormatSpanText(1, &values, 150), ":02:30.00");
    values.count = 51;
    EXPECT_EQ(FormatSpanText(2, &values, 5), "10.000000");
    EXPECT_EQ(FormatSpanText(0, nullptr, 5), "");
}

TEST(Fonts, ScaledHeights)
{
    const GraphRect reference{0, 0, 1000, 600};
    // The height scales by the smaller of the two ratios to the reference: min(500/1000, 600/600)
    // = 0.5, which gives 7.
    EXPECT_EQ(ScaledFontHeight(14, reference, 500, 600, true), 7);
    EXPECT_EQ(ScaledFontHeight(14, reference, 1000, 400, true), 9) << "14 / 1.5 rounds to 9";
    EXPECT_EQ(ScaledFontHeight(14, reference, 500, 600, false), 14);
    EXPECT_EQ(ScaledFontHeight(14, reference, 0, 0, true), 14) << "empty client";
}

// A 1000 by 600 client with two legend rows: the legend ends at row 30, the plot fills rows 31 ..
// 571, and the X axis band starts 28 rows above the bottom.
TEST(Layout, RowsColumnsAndThreeDDepth)
{
    LayoutOptions o;
    o.client = {0, 0, 1000, 600};
    o.legendRows = 2;
    GraphLayout l = LayoutRows(o);
    EXPECT_EQ(l.legend.bottom, 30);
    EXPECT_EQ(l.xAxis.top, 600 - 28);
    EXPECT_EQ(l.plot.top, 31);
    EXPECT_EQ(l.plot.bottom, 571);
    // A Y label of 8 characters at width 7 plus 3 puts the axis's right edge at 59, and the plot
    // starts one column later.
    LayoutColumns(l, o, 8, 2, false);
    EXPECT_EQ(l.yAxis.right, 8 * 7 + 3);
    EXPECT_EQ(l.plot.left, 60);
    EXPECT_EQ(l.plot.right, 1000 - 28);

    o.threeD = true;
    l = LayoutRows(o);
    LayoutColumns(l, o, 8, 3, true);
    const int width = 1000 - 14 - (8 * 7 + 3 + 3 + 1);
    // With three line styles, the 3D depth offset uses K - 1 = 2 gaps, each 2.5% of the width left
    // after the margins and the Y axis.
    EXPECT_FLOAT_EQ(l.dx, width * 2 * 0.025f) << "3D line styles count K - 1 gaps";
    EXPECT_EQ(l.plot.right, l.plot3D.right - int(l.dx));
    // The Y tick count takes 56 rows off the plot height and then fits one tick every 28 rows.
    EXPECT_EQ(YTickCount(l, 14), (l.plot.Height() - 56) / 28);
}
